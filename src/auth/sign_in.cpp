#include "auth/sign_in.h"

#include "auth/account_rules.h"
#include "auth/auth_events.h"
#include "auth/stored_password.h"
#include "data/repositories/users.h"
#include "data/transaction.h"

std::optional<Record> sign_in(Db& conn, AttemptThrottle& throttle, const QString& username, const QString& password,
                              const PasswordHasher& hasher)
{
    // No account is signed into without a name or a password, whatever its row holds.
    if (username.trimmed().isEmpty() || password.isEmpty()) return std::nullopt;
    if (throttle.seconds_to_wait(username) > 0) return std::nullopt;
    // Two old rows may read the same once trimmed (" bob" beside "bob"): the password tells which.
    std::optional<Record> row;
    for (const Record& named : get_users_named(conn, username)) {
        if (is_active_account(named) && matches_stored_password(named, password, hasher)) {
            row = named;
            break;
        }
    }
    if (!row) {
        throttle.record_failure(username);
        return std::nullopt;
    }

    const qint64 id = row->value(QStringLiteral("id")).toLongLong();
    auto account = get_user_account(conn, id);
    if (!account) {
        throttle.record_failure(username);
        return std::nullopt;
    }
    throttle.record_success(username);
    Transaction stamp(conn);
    update_last_login(stamp, id);
    stamp.complete();
    record_auth_event(conn, id, username, QStringLiteral("login"), QStringLiteral("User logged in"));
    return account;
}
