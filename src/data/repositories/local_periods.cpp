#include "data/repositories/local_periods.h"

#include "data/sqlite_db.h"

#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString utc_stamp_of_local_midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0)).toUTC().toString(kStampFormat);
}

// The local day of the newest stamp; a stamp that is not a plain UTC time is placed by its
// leading date, counting the next day too since that date may run past local midnight.
QDate local_day_of(const QString& stamp)
{
    QDateTime utc = QDateTime::fromString(stamp, kStampFormat);
    utc.setTimeZone(QTimeZone::utc());
    if (utc.isValid()) return utc.toLocalTime().date();
    const QDate date = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.addDays(1) : QDate::currentDate();
}

QDate next_period_day(const QDate& day, PeriodLength length)
{
    if (length == PeriodLength::Day) return day.addDays(1);
    return QDate(day.year(), day.month(), 1).addMonths(1);
}

}  // namespace

QList<LocalPeriod> local_periods_since(Db& conn, const QDate& first_day, PeriodLength length)
{
    const QString window_start = utc_stamp_of_local_midnight(first_day);
    const QVariant newest = conn.scalar(QStringLiteral("SELECT MAX(created_at) FROM reports WHERE created_at >= ?"), {window_start});
    if (!newest.isValid()) return {};
    const QDate last_day = std::max(first_day, local_day_of(newest.toString()));

    QList<LocalPeriod> periods;
    QString start = window_start;
    for (QDate day = first_day; day <= last_day;) {
        const QDate next = next_period_day(day, length);
        const QString finish = utc_stamp_of_local_midnight(next);
        periods.append({day.toString(length == PeriodLength::Day ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM")),
                        start, finish});
        start = finish;
        day = next;
    }
    return periods;
}
