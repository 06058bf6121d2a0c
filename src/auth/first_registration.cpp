#include "auth/first_registration.h"

#include "auth/security.h"
#include "data/connection.h"
#include "data/json_text.h"
#include "data/repositories/users.h"
#include "data/transaction.h"
#include "permissions/permission_manager.h"

FirstRegistration register_first_super_admin(Db& conn, const QString& full_name, const QString& username,
                                             const QString& password)
{
    if (get_user_by_username(conn, username)) {
        return FirstRegistration::UsernameTaken;
    }
    const QString salt = generate_salt();
    const QString hash = hash_password(password, salt);
    Transaction registration(conn);
    const bool stored =
        create_first_user(registration, {{QStringLiteral("username"), username},
                                         {QStringLiteral("password_hash"), hash},
                                         {QStringLiteral("password_salt"), salt},
                                         {QStringLiteral("role"), ROLE_SUPER_ADMIN},
                                         {QStringLiteral("full_name"), full_name},
                                         {QStringLiteral("permissions_json"), json_dumps(get_full_permissions())}});
    if (!stored) return FirstRegistration::Closed;
    registration.complete();
    return FirstRegistration::Created;
}
