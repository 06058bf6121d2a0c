/*
 * Reads the salt and hash columns of an account row for verify_password; an empty password_salt
 * falls through to the salt column.
 */
#include "auth/stored_password.h"

QString stored_salt(const Record& row)
{
    const QString salt = row.value(QStringLiteral("password_salt")).toString();
    return salt.isEmpty() ? row.value(QStringLiteral("salt")).toString() : salt;
}

bool matches_stored_password(const Record& row, const QString& password, const PasswordHasher& hasher)
{
    return verify_password(password, stored_salt(row), row.value(QStringLiteral("password_hash")), hasher);
}
