#include "auth/first_registration.h"

#include "auth/security.h"
#include "data/connection.h"
#include "data/json_text.h"
#include "permissions/permission_manager.h"

FirstRegistration register_first_super_admin(Db& conn, const QString& full_name, const QString& username,
                                             const QString& password)
{
    if (conn.query_one(QStringLiteral("SELECT id FROM users WHERE username = ?"), {username})) {
        return FirstRegistration::UsernameTaken;
    }
    const QString salt = generate_salt();
    const QString hash = hash_password(password, salt);
    try {
        const int stored = conn.execute(
            QStringLiteral("INSERT INTO users (username, password_hash, salt, password_salt, role, full_name, email, "
                           "phone, permissions_json, active) "
                           "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, 1 WHERE NOT EXISTS (SELECT 1 FROM users)"),
            {username, hash, salt, salt, ROLE_SUPER_ADMIN, full_name, QString(""), QString(""),
             json_dumps(get_full_permissions())});
        if (stored == 0) {
            conn.rollback();
            return FirstRegistration::Closed;
        }
        conn.commit();
    } catch (...) {
        if (conn.in_transaction()) conn.rollback();
        throw;
    }
    return FirstRegistration::Created;
}
