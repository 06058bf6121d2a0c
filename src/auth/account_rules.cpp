#include "auth/account_rules.h"

#include "data/repositories/users.h"
#include "permissions/permission_manager.h"

namespace {

bool is_blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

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
    if (is_blank(username)) return QStringLiteral("Username is required.");
    return std::nullopt;
}

std::optional<QString> password_failure(const QString& password)
{
    if (is_blank(password)) return QStringLiteral("Password is required.");
    return short_password_failure(password);
}

std::optional<QString> missing_entry_failure(const QStringList& entries)
{
    for (const QString& entry : entries) {
        if (is_blank(entry)) return QStringLiteral("All fields are required.");
    }
    return std::nullopt;
}

std::optional<QString> short_password_failure(const QString& password)
{
    constexpr int kMinimumLength = 4;
    if (password.trimmed().size() < kMinimumLength) return QStringLiteral("Password must be at least 4 characters.");
    return std::nullopt;
}

std::optional<QString> first_account_failure(const QString& full_name, const QString& username, const QString& password)
{
    constexpr int kMinimumUsernameLength = 3;
    if (is_blank(full_name)) return QStringLiteral("Full name is required.");
    if (username.trimmed().size() < kMinimumUsernameLength)
        return QStringLiteral("Username must be at least 3 characters.");
    return short_password_failure(password);
}

std::optional<QString> password_reset_failure(const QString& username, const QString& reset_key,
                                              const QString& new_password)
{
    if (const std::optional<QString> missing = missing_entry_failure({username, reset_key, new_password}))
        return missing;
    return short_password_failure(new_password);
}
