#pragma once

#include "auth/attempt_throttle.h"
#include "auth/early_password_hash.h"
#include "auth/first_registration.h"
#include "auth/reset_salt.h"
#include "data/local_db.h"
#include "data/record.h"
#include "permissions/permission_manager.h"
#include "permissions/user_rights.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// Knows who is signed in and answers what that user may do. One instance lives for the whole
// program; it runs on the user-interface thread on the shared connection and commits each write.
//
// The signed-in user is re-read (active flag, role, permissions) whenever rights are asked for:
// a demoted account loses its rights at once, and a disabled or deleted one is signed out.
class AuthManager : public UserRights {
public:
    explicit AuthManager(LocalDatabase& db);

    // The program's database, which the main window builds its services on.
    LocalDatabase& database() const { return database_; }
    // The signed-in user's row without its password columns; nothing while signed out.
    // last_login holds the value from before this sign-in.
    std::optional<Record> current_user;

    // Failed sign-ins and failed key resets, per user name; the windows show the wait.
    AttemptThrottle login_throttle;
    AttemptThrottle reset_throttle;

    // Username (as sign_in finds it) and password of an active account. Stamps last_login and
    // writes the "login" activity record. A refusal changes nothing in the database and does not
    // say why; while login_throttle holds the name back, the password is not even checked.
    bool login(const QString& username, const QString& password);
    // Begins deriving `password`'s hash under the stored salt of `username`'s active account on a
    // worker thread, for the login with the same two that follows: that login then spends no
    // time on it. Reads the account here and writes nothing; an unknown or disabled name, a name
    // held back or an error begins nothing (the login says why). Replaces what was begun before.
    void begin_login(const QString& username, const QString& password);
    // Writes the "logout" activity record when someone is signed in; always signs out.
    void logout();

    const std::optional<Record>& get_current_user() const { return current_user; }
    // Checks a password against the signed-in user's stored hash (the profile page's check).
    bool verify_current_password(const QString& password);

    bool is_super_admin();
    bool is_admin() { return is_super_admin(); }
    bool has_permission(const QString& module, const QString& action) override;
    bool has_module_access(const QString& module);
    QStringList get_accessible_modules();

    // Account management. Refusals answer nothing or false without touching the database; an id
    // that names no account is a refusal too. Only the two roles of ALL_ROLES are stored, and the
    // last active super administrator can be neither demoted, disabled nor deleted. What
    // username_failure and password_failure find is refused with a DataError of the message, and
    // the username and password are stored trimmed, as the forms store them.
    std::optional<qint64> create_user(const QString& username, const QString& password, const QString& full_name,
                                      const QString& role = ROLE_STAFF, const QString& email = QString(""),
                                      const QString& phone = QString(""),
                                      const std::optional<PermissionSet>& permissions = std::nullopt);
    bool update_user_permissions(qint64 user_id, const PermissionSet& permissions);
    // The account's role and permissions in one write, both or neither: nothing when both are
    // stored, else the refusal's text for the person at the desk.
    std::optional<QString> update_user_access(qint64 user_id, const QString& role, const PermissionSet& permissions);
    // A password password_failure refuses is a DataError of its message, nothing written; the
    // password is stored trimmed.
    bool change_user_password(qint64 user_id, const QString& new_password);
    Records get_all_users();
    // The account without its password hash or salts.
    std::optional<Record> get_user_by_id(qint64 user_id);
    bool toggle_user_active(qint64 user_id);
    bool update_user_role(qint64 user_id, const QString& role);
    bool delete_user(qint64 user_id);
    // How many accounts are stored, disabled ones included: with none the program registers the
    // first one.
    qint64 account_count();
    // register_first_super_admin on this manager's database.
    FirstRegistration register_first_super_admin(const QString& full_name, const QString& username,
                                                 const QString& password);

    // Offline password reset: a 16-character upper-case hexadecimal key derived from the device
    // and installation identifiers and the reset salt setting. A reset writes the
    // "password_reset" activity record; while reset_throttle holds the name back it is refused.
    // What password_reset_failure finds is a DataError of its message before anything is read or
    // counted; the password is stored trimmed, on the first account get_users_named finds.
    static QString generate_reset_key(const QString& machine_id, const QString& installation_id,
                                      const QString& salt = password_reset_salt());
    bool verify_reset_key(const QString& reset_key, const QString& machine_id, const QString& installation_id);
    bool reset_password_with_key(const QString& username, const QString& new_password, const QString& reset_key,
                                 const QString& machine_id, const QString& installation_id);

private:
    LocalDatabase& database_;
    // What begin_login began; the next login takes it.
    std::optional<EarlyPasswordHash> early_hash_;

    // Re-reads the signed-in account's rights; signs out an account that is gone or disabled.
    // False when nobody is (any longer) signed in.
    bool refresh_signed_in_user();
    std::optional<qint64> signed_in_id() const;
    void store_new_password(qint64 user_id, const QString& new_password);
};

Q_DECLARE_METATYPE(AuthManager*)

class QObject;

// Ties the account manager to `object` as the rights its guards ask (set_user_rights).
void set_auth_manager(QObject* object, AuthManager* auth_manager);
// The account manager tied to the object or its nearest ancestor; null when none is.
AuthManager* _get_auth_manager(const QObject* object);
