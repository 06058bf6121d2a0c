#include "auth/stored_password.h"

#include "auth/security.h"

bool matches_stored_password(const Record& row, const QString& password)
{
    QString salt = row.value(QStringLiteral("password_salt")).toString();
    if (salt.isEmpty()) salt = row.value(QStringLiteral("salt")).toString();
    return verify_password(password, salt, row.value(QStringLiteral("password_hash")));
}
