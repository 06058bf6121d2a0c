#include "auth/auth_manager.h"

#include "auth/account_rules.h"
#include "auth/auth_events.h"
#include "auth/security.h"
#include "auth/sign_in.h"
#include "auth/stored_password.h"
#include "core/errors.h"
#include "core/logging.h"
#include "data/repositories/users.h"
#include "data/transaction.h"
#include "permissions/guards.h"

#include <QCryptographicHash>

#include <utility>

namespace {

// What a refresh takes over from the stored row.
const QStringList kRightsColumns = {QStringLiteral("active"), QStringLiteral("role"),
                                    QStringLiteral("permissions_json")};

Logger auth_log() { return get_logger(QStringLiteral("src.auth.auth_manager")); }

void refuse_account_entry(const std::optional<QString>& message)
{
    if (message) throw DataError(*message);
}

}  // namespace

AuthManager::AuthManager(LocalDatabase& database) : database_(database) {}

std::optional<qint64> AuthManager::signed_in_id() const
{
    if (!current_user || current_user->isEmpty()) return std::nullopt;
    return current_user->value(QStringLiteral("id")).toLongLong();
}

bool AuthManager::login(const QString& username, const QString& password)
{
    // Taken, so that one derivation serves one sign-in at most.
    const std::optional<EarlyPasswordHash> early = std::exchange(early_hash_, std::nullopt);
    const PasswordHasher hasher = [&early](const QString& typed, const QString& salt) {
        return early ? early->hash(typed, salt) : hash_password(typed, salt);
    };
    auto account = sign_in(database_.get_connection(), login_throttle, username, password, hasher);
    if (!account) return false;
    current_user = std::move(account);
    return true;
}

void AuthManager::begin_login(const QString& username, const QString& password)
{
    early_hash_.reset();
    if (login_throttle.seconds_to_wait(username) > 0) return;
    try {
        for (const Record& row : get_users_named(database_.get_connection(), username)) {
            if (!is_active_account(row)) continue;
            early_hash_.emplace(password, stored_salt(row));
            break;
        }
    } catch (const std::exception&) {
        // The login meets the same error and reports it.
    }
}

void AuthManager::logout()
{
    if (const auto id = signed_in_id()) {
        try {
            record_auth_event(database_.get_connection(), *id,
                              current_user->value(QStringLiteral("username"), QString("")).toString(),
                              QStringLiteral("logout"), QStringLiteral("User logged out"));
        } catch (const std::exception&) {
            // The database may be closed (a restore); signing out goes ahead regardless.
        }
    }
    current_user.reset();
}

bool AuthManager::refresh_signed_in_user()
{
    const auto id = signed_in_id();
    if (!id) return false;
    std::optional<Record> row;
    try {
        row = get_user_account(database_.get_connection(), *id);
    } catch (const DatabaseError& error) {
        auth_log().warning(QStringLiteral("Could not re-read the signed-in account; access denied: ")
                           + error.message());
        return false;
    }
    if (!row || !is_active_account(*row)) {
        current_user.reset();
        return false;
    }
    for (const QString& column : kRightsColumns) current_user->insert(column, row->value(column));
    return true;
}

bool AuthManager::verify_current_password(const QString& password)
{
    const auto id = signed_in_id();
    if (!id) return false;
    const auto row = get_user(database_.get_connection(), *id);
    return row && matches_stored_password(*row, password);
}

bool AuthManager::is_super_admin()
{
    return refresh_signed_in_user() && PermissionManager::is_super_admin(*current_user);
}

bool AuthManager::has_permission(const QString& module, const QString& action)
{
    return refresh_signed_in_user() && PermissionManager::has_permission(*current_user, module, action);
}

bool AuthManager::has_module_access(const QString& module)
{
    return refresh_signed_in_user() && PermissionManager::has_module_access(*current_user, module);
}

QStringList AuthManager::get_accessible_modules()
{
    if (!refresh_signed_in_user()) return {};
    return PermissionManager::get_accessible_modules(*current_user);
}

void AuthManager::store_new_password(qint64 user_id, const QString& new_password)
{
    const QString salt = generate_salt();
    Transaction change(database_.get_connection());
    update_password(change, user_id, hash_password(new_password, salt), salt);
    change.complete();
}

std::optional<qint64> AuthManager::create_user(const QString& typed_username, const QString& password,
                                               const QString& full_name, const QString& role, const QString& email,
                                               const QString& phone, const std::optional<PermissionSet>& permissions)
{
    if (!is_super_admin() || !ALL_ROLES.contains(role)) return std::nullopt;
    refuse_account_entry(username_failure(typed_username));
    refuse_account_entry(password_failure(password));
    // As the forms store them: " alice" is the account "alice" already there, and a password is
    // the one the sign-in window, which trims what is typed, can give.
    const QString username = typed_username.trimmed();
    Db& conn = database_.get_connection();
    const QString salt = generate_salt();
    const bool no_permissions = !permissions || permissions->is_null() || permissions->empty();
    // A failed write or commit leaves no half-made account pending on the shared connection.
    Transaction creation(conn);
    // An older row stored as " bob" holds the name "bob" too.
    if (!get_users_named(conn, username).isEmpty()) return std::nullopt;
    const qint64 id = ::create_user(creation, {{QStringLiteral("username"), username},
                                               {QStringLiteral("password_hash"), hash_password(password.trimmed(), salt)},
                                               {QStringLiteral("password_salt"), salt},
                                               {QStringLiteral("role"), role},
                                               {QStringLiteral("full_name"), full_name},
                                               {QStringLiteral("email"), email},
                                               {QStringLiteral("phone"), phone},
                                               {QStringLiteral("permissions_json"),
                                                no_permissions ? QStringLiteral("{}") : json_dumps(*permissions)}});
    creation.complete();
    return id;
}

bool AuthManager::update_user_permissions(qint64 user_id, const PermissionSet& permissions)
{
    if (!is_super_admin()) return false;
    Db& conn = database_.get_connection();
    Transaction change(conn);
    if (!get_user_account(conn, user_id)) return false;
    update_user(change, user_id, {{QStringLiteral("permissions_json"), json_dumps(permissions)}});
    change.complete();
    return true;
}

std::optional<QString> AuthManager::update_user_access(qint64 user_id, const QString& role,
                                                       const PermissionSet& permissions)
{
    Db& conn = database_.get_connection();
    Transaction change(conn);
    if (!is_super_admin()) return QStringLiteral("Only a super administrator can change roles and permissions.");
    if (!ALL_ROLES.contains(role)) return QStringLiteral("Unknown role: ") + role;
    const auto account = get_user_account(conn, user_id);
    if (!account) return QStringLiteral("This account was not found. It may have been deleted.");
    if (role != ROLE_SUPER_ADMIN && is_last_active_super_admin(conn, *account)) {
        return QStringLiteral(
            "At least one active super administrator must remain. "
            "Make another account a super administrator first.");
    }
    update_user(change, user_id,
                {{QStringLiteral("role"), role}, {QStringLiteral("permissions_json"), json_dumps(permissions)}});
    change.complete();
    return std::nullopt;
}

bool AuthManager::change_user_password(qint64 user_id, const QString& new_password)
{
    if (!refresh_signed_in_user()) return false;
    if (user_id != *signed_in_id() && !PermissionManager::is_super_admin(*current_user)) return false;
    if (!get_user_account(database_.get_connection(), user_id)) return false;
    refuse_account_entry(password_failure(new_password));
    store_new_password(user_id, new_password.trimmed());
    return true;
}

Records AuthManager::get_all_users()
{
    if (!is_super_admin()) return {};
    return ::get_all_users(database_.get_connection());
}

std::optional<Record> AuthManager::get_user_by_id(qint64 user_id)
{
    return get_user_account(database_.get_connection(), user_id);
}

// The rights and the rule are read inside the write's transaction, which holds the write lock:
// two super administrators removing each other at once cannot both pass on what they read.
bool AuthManager::toggle_user_active(qint64 user_id)
{
    Db& conn = database_.get_connection();
    Transaction toggle(conn);
    if (!is_super_admin() || user_id == *signed_in_id()) return false;
    const auto account = get_user_account(conn, user_id);
    if (!account || is_last_active_super_admin(conn, *account)) return false;
    if (!::toggle_user_active(toggle, user_id)) return false;
    toggle.complete();
    return true;
}

bool AuthManager::update_user_role(qint64 user_id, const QString& role)
{
    Db& conn = database_.get_connection();
    Transaction change(conn);
    if (!is_super_admin() || !ALL_ROLES.contains(role)) return false;
    const auto account = get_user_account(conn, user_id);
    if (!account) return false;
    if (role != ROLE_SUPER_ADMIN && is_last_active_super_admin(conn, *account)) return false;
    update_user(change, user_id, {{QStringLiteral("role"), role}});
    change.complete();
    return true;
}

bool AuthManager::delete_user(qint64 user_id)
{
    Db& conn = database_.get_connection();
    Transaction deletion(conn);
    if (!is_super_admin() || user_id == *signed_in_id()) return false;
    const auto account = get_user_account(conn, user_id);
    if (!account || is_last_active_super_admin(conn, *account)) return false;
    if (!::delete_user(deletion, user_id)) return false;
    deletion.complete();
    return true;
}

qint64 AuthManager::account_count() { return count_users(database_.get_connection()); }

FirstRegistration AuthManager::register_first_super_admin(const QString& full_name, const QString& username,
                                                          const QString& password)
{
    return ::register_first_super_admin(database_.get_connection(), full_name, username, password);
}

QString AuthManager::generate_reset_key(const QString& machine_id, const QString& installation_id, const QString& salt)
{
    const QByteArray joined = (machine_id + QLatin1Char(':') + installation_id + QLatin1Char(':') + salt).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(joined, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(16)).toUpper();
}

bool AuthManager::verify_reset_key(const QString& reset_key, const QString& machine_id, const QString& installation_id)
{
    return reset_key.toUpper() == generate_reset_key(machine_id, installation_id);
}

bool AuthManager::reset_password_with_key(const QString& username, const QString& new_password,
                                          const QString& reset_key, const QString& machine_id,
                                          const QString& installation_id)
{
    refuse_account_entry(password_reset_failure(username, reset_key, new_password));
    if (reset_throttle.seconds_to_wait(username) > 0) return false;
    if (!verify_reset_key(reset_key, machine_id, installation_id)) {
        reset_throttle.record_failure(username);
        return false;
    }
    Db& conn = database_.get_connection();
    const Records named = get_users_named(conn, username);
    if (named.isEmpty()) {
        reset_throttle.record_failure(username);
        return false;
    }
    const qint64 id = named.first().value(QStringLiteral("id")).toLongLong();
    store_new_password(id, new_password.trimmed());
    reset_throttle.record_success(username);
    record_auth_event(conn, id, username, QStringLiteral("password_reset"),
                      QStringLiteral("Password reset with the offline reset key"));
    return true;
}

void set_auth_manager(QObject* object, AuthManager* auth_manager) { set_user_rights(object, auth_manager); }

AuthManager* _get_auth_manager(const QObject* object) { return dynamic_cast<AuthManager*>(user_rights_of(object)); }
