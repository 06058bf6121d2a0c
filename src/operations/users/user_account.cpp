/*
 * Builds the accounts the pages show from their rows. Plain columns are copied, while the active
 * state, super admin standing and permissions are worked out by the shared account and permission
 * rules, so these are not decided a second time here.
 */
#include "operations/users/user_account.h"

#include "auth/account_rules.h"

UserAccount user_account_from_record(const Record& row)
{
    // A missing or null column becomes 0 or empty text, hence the empty `last_login`.
    return {
        .id = row.value(QStringLiteral("id")).toLongLong(),
        .username = row.value(QStringLiteral("username")).toString(),
        .full_name = row.value(QStringLiteral("full_name")).toString(),
        .role = row.value(QStringLiteral("role")).toString(),
        .email = row.value(QStringLiteral("email")).toString(),
        .phone = row.value(QStringLiteral("phone")).toString(),
        .last_login = row.value(QStringLiteral("last_login")).toString(),
        .active = is_active_account(row),
        .super_admin = PermissionManager::is_super_admin(row),
        .permissions = PermissionManager::parse_permissions(row),
    };
}

QList<UserAccount> user_accounts_from_records(const Records& rows)
{
    QList<UserAccount> accounts;
    accounts.reserve(rows.size());
    for (const Record& row : rows) accounts << user_account_from_record(row);
    return accounts;
}
