#include "unwired/services/facade/user_service.h"
#include "unwired/services/facade/own_connection.h"

#include "auth/account_rules.h"
#include "auth/security.h"
#include "auth/stored_password.h"
#include "core/errors.h"
#include "data/json_text.h"
#include "data/per_call_connection.h"
#include "data/repositories/users.h"
#include "data/transaction.h"
#include "data/truthiness.h"
#include "permissions/permission_manager.h"

namespace {

const QString kId = QStringLiteral("id");
const QString kRole = QStringLiteral("role");
const QString kPermissions = QStringLiteral("permissions_json");
const QString kActive = QStringLiteral("active");

// Looked up afresh, so that a disabled or demoted account lends no rights it once had.
Record acting_account(Db& conn, qint64 acting_user_id)
{
    const auto account = get_user_account(conn, acting_user_id);
    if (!account || !is_active_account(*account)) {
        throw DataError(QStringLiteral("The account making this change is unknown or disabled."));
    }
    return *account;
}

void refuse_unless_own_or_super_admin(const Record& actor, qint64 user_id)
{
    if (actor.value(kId).toLongLong() != user_id && !PermissionManager::is_super_admin(actor)) {
        throw DataError(QStringLiteral("Only a super administrator can change another user's account."));
    }
}

// The account's role, permissions and active flag as update_user would leave them.
Record rights_after(Record account, const Record& data)
{
    for (const QString& column : {kRole, kPermissions}) {
        if (data.contains(column)) account.insert(column, data.value(column));
    }
    if (data.contains(kActive)) account.insert(kActive, is_truthy(data.value(kActive)) ? 1 : 0);
    return account;
}

bool same_rights(const Record& before, const Record& after)
{
    return before.value(kRole).toString() == after.value(kRole).toString()
           && before.value(kPermissions).toString() == after.value(kPermissions).toString()
           && is_active_account(before) == is_active_account(after);
}

void refuse_unusable_rights(const Record& data)
{
    if (data.contains(kRole) && !ALL_ROLES.contains(data.value(kRole).toString())) {
        throw DataError(QStringLiteral("The role must be one of: %1.").arg(ALL_ROLES.join(QStringLiteral(", "))));
    }
    if (!data.contains(kPermissions)) return;
    bool valid = false;
    try {
        valid = PermissionManager::validate_permissions(json_loads(data.value(kPermissions).toString()));
    } catch (const DataError&) {
    }
    if (!valid) throw DataError(QStringLiteral("The permissions are not a valid permission set."));
}

}  // namespace

std::optional<Record> UserService::get(qint64 user_id) const { return get_user_account(*get_connection(), user_id); }

void UserService::update_profile(qint64 acting_user_id, qint64 user_id, const Record& data) const
{
    const auto conn = get_connection();
    // Read under the write lock, so that two demotions at once cannot both find the other
    // super administrator still there.
    Transaction change(*conn);
    const Record actor = acting_account(*conn, acting_user_id);
    refuse_unless_own_or_super_admin(actor, user_id);
    const auto account = get_user_account(*conn, user_id);
    if (!account) return;

    const Record after = rights_after(*account, data);
    if (!PermissionManager::is_super_admin(actor)) {
        if (!same_rights(*account, after)) {
            throw DataError(
                QStringLiteral("Only a super administrator can change a role, permissions or whether an account is "
                               "active."));
        }
    } else {
        refuse_unusable_rights(data);
        const bool stays_super_admin = is_active_account(after) && PermissionManager::is_super_admin(after);
        if (!stays_super_admin && is_last_active_super_admin(*conn, *account)) {
            throw DataError(
                QStringLiteral("The last active super administrator must stay an active super "
                               "administrator."));
        }
    }
    update_user(change, user_id, data);
    change.complete();
}

void UserService::change_password(qint64 acting_user_id, qint64 user_id, const QString& new_password,
                                  const QString& current_password) const
{
    {
        const auto conn = get_connection();
        const Record actor = acting_account(*conn, acting_user_id);
        refuse_unless_own_or_super_admin(actor, user_id);
        if (user_id == acting_user_id) {
            const auto row = get_user(*conn, user_id);
            if (!row || !matches_stored_password(*row, current_password)) {
                throw DataError(QStringLiteral("The current password is not correct."));
            }
        }
    }
    // The key derivation runs with no connection open.
    const QString salt = generate_salt();
    const QString password_hash = hash_password(new_password, salt);
    write_on_own_connection([&](const Transaction& write) { update_password(write, user_id, password_hash, salt); });
}
