#include "auth/auth_events.h"

#include "data/connection.h"
#include "data/repositories/activity_log.h"

void record_auth_event(Db& conn, const QVariant& user_id, const QString& username, const QString& action,
                       const QString& details)
{
    const bool had_pending = conn.in_transaction();
    try {
        log_activity(conn, user_id, username, action, QStringLiteral("auth"), details);
    } catch (const std::exception&) {
        if (!had_pending) {
            try {
                conn.rollback();
            } catch (const std::exception&) {
                // A connection that cannot even roll back is reported by its next user.
            }
        }
    }
}
