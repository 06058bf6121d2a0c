#include "auth/account_rules.h"

#include "data/repositories/users.h"
#include "permissions/permission_manager.h"

bool is_active_account(const Record& account) { return account.value(QStringLiteral("active")).toDouble() == 1.0; }

bool is_last_active_super_admin(Db& conn, const Record& account)
{
    if (!is_active_account(account) || !PermissionManager::is_super_admin(account)) return false;
    const QVariant id = account.value(QStringLiteral("id"));
    for (const Record& other : get_all_users(conn)) {
        if (other.value(QStringLiteral("id")) != id && is_active_account(other)
            && PermissionManager::is_super_admin(other)) {
            return false;
        }
    }
    return true;
}

std::optional<QString> username_failure(const QString& username)
{
    if (username.trimmed().isEmpty()) return QStringLiteral("Username is required.");
    return std::nullopt;
}

std::optional<QString> password_failure(const QString& password)
{
    constexpr int kMinimumLength = 4;
    const QString typed = password.trimmed();
    if (typed.isEmpty()) return QStringLiteral("Password is required.");
    if (typed.size() < kMinimumLength) return QStringLiteral("Password must be at least 4 characters.");
    return std::nullopt;
}
