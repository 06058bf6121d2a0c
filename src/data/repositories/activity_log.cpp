/*
 * Appends staff actions to the activity_log table and reads them back newest first. Inserts run on
 * the connection of the write they are handed, reads on a plain connection. Both sides meet in the
 * time stamp's text: sorting and the count by day work on that text, so its format must stay fixed
 * in width with the date first.
 */
#include "data/repositories/activity_log.h"

#include "data/connection.h"
#include "data/transaction.h"

#include <QDate>
#include <QDateTime>

namespace {

const QString kSelectEntries =
    QStringLiteral("SELECT id, user_id, username, action, module, details, timestamp FROM activity_log");

// Local time to the whole second, the fraction cut off.
QString local_timestamp_now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// A null text goes in as NULL, an empty one as '': the default `details` is empty but not null, so
// it is stored as ''.
QVariant text_or_null(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

}  // namespace

void log_activity(const Transaction& write, const QVariant& user_id, const QString& username, const QString& action,
                  const QVariant& module, const QString& details)
{
    write.connection().execute(
        QStringLiteral("INSERT INTO activity_log (user_id, username, action, module, details, timestamp) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {user_id, text_or_null(username), text_or_null(action), module, text_or_null(details), local_timestamp_now()});
}

Records get_recent_activities(Db& conn, int limit)
{
    return conn.query(kSelectEntries + QStringLiteral(" ORDER BY timestamp DESC LIMIT ?"), {limit});
}

Records get_staff_activities(Db& conn, qint64 user_id, int limit)
{
    return conn.query(kSelectEntries + QStringLiteral(" WHERE user_id = ? ORDER BY timestamp DESC LIMIT ?"),
                      {user_id, limit});
}

int get_today_activity_count(Db& conn)
{
    // Must match the date part of local_timestamp_now: 5 March 2025 gives the pattern
    // "2025-03-05%".
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QVariant count = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM activity_log WHERE timestamp LIKE ?"),
                                       {today + QLatin1Char('%')});
    return count.isValid() ? count.toInt() : 0;
}
