#include "core/local_date_text.h"

#include <QDateTime>
#include <QTimeZone>

QString local_date_text(const QString& stamp_utc)
{
    const QString stamp = stamp_utc.trimmed();
    if (stamp.size() < 19 || (stamp.at(10) != QLatin1Char(' ') && stamp.at(10) != QLatin1Char('T'))) return {};
    if (stamp.size() > 19 && stamp.at(19) != QLatin1Char('.')) return {};
    // Read apart, so a UTC moment that falls in the local zone's summer-time gap still reads.
    const QDate day = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(stamp.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid()) return {};
    return QDateTime(day, time, QTimeZone::utc()).toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}
