/*
 * Checks the typed values, derives the password hash, then inserts the account in a transaction
 * that is completed only when the insert took place.
 */
#include "auth/first_registration.h"

#include "auth/account_rules.h"
#include "auth/security.h"
#include "core/errors.h"
#include "data/connection.h"
#include "data/json_text.h"
#include "data/repositories/users.h"
#include "data/transaction.h"
#include "permissions/permission_manager.h"

FirstRegistration register_first_super_admin(Db& conn, const QString& typed_full_name, const QString& typed_username,
                                             const QString& typed_password)
{
    if (const std::optional<QString> refusal = first_account_failure(typed_full_name, typed_username, typed_password))
        throw DataError(*refusal);
    // As the window stores them, and the sign-in window gives them back.
    const QString full_name = typed_full_name.trimmed();
    const QString username = typed_username.trimmed();
    // Looked up before the derivation, so a taken name costs no hashing and is answered with
    // UsernameTaken, although a table holding that name would also make the insert answer Closed.
    if (!get_users_named(conn, username).isEmpty()) return FirstRegistration::UsernameTaken;
    // The derivation is slow on purpose, so it is finished before the transaction opens instead of
    // keeping it open meanwhile.
    const QString salt = generate_salt();
    const QString hash = hash_password(typed_password.trimmed(), salt);
    Transaction registration(conn);
    const bool stored =
        create_first_user(registration, {{QStringLiteral("username"), username},
                                         {QStringLiteral("password_hash"), hash},
                                         {QStringLiteral("password_salt"), salt},
                                         {QStringLiteral("role"), ROLE_SUPER_ADMIN},
                                         {QStringLiteral("full_name"), full_name},
                                         {QStringLiteral("permissions_json"), json_dumps(get_full_permissions())}});
    // Leaving without complete() commits nothing.
    if (!stored) return FirstRegistration::Closed;
    registration.complete();
    return FirstRegistration::Created;
}
