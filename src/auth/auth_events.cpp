#include "auth/auth_events.h"

#include "data/connection.h"
#include "data/repositories/activity_log.h"
#include "data/transaction.h"

void record_auth_event(Db& conn, const QVariant& user_id, const QString& username, const QString& action,
                       const QString& details)
{
    try {
        Transaction entry(conn);
        log_activity(entry, user_id, username, action, QStringLiteral("auth"), details);
        entry.complete();
    } catch (const std::exception&) {
        // The entry's write was taken back with it; what it records stands.
    }
}
