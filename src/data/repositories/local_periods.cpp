#include "data/repositories/local_periods.h"

#include "data/connection.h"
#include "data/json_text.h"

#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace {

// The first moment of a local day, as stored UTC text. Searched for, not taken from 00:00, which
// a zone skips where summer time begins at midnight.
QString utc_stamp_of_local_midnight(const QDate& day)
{
    qint64 within = QDateTime(day, QTime(12, 0)).toSecsSinceEpoch();
    qint64 before = within - 16 * 3600;  // in the evening before, whatever the zone's offsets
    while (within - before > 1) {
        const qint64 middle = before + (within - before) / 2;
        if (QDateTime::fromSecsSinceEpoch(middle).date() < day) {
            before = middle;
        } else {
            within = middle;
        }
    }
    return QDateTime::fromSecsSinceEpoch(within, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate next_period_day(const QDate& day, PeriodLength length)
{
    if (length == PeriodLength::Day) return day.addDays(1);
    return QDate(day.year(), day.month(), 1).addMonths(1);
}

QString key_of(const QDate& day, PeriodLength length)
{
    return day.toString(length == PeriodLength::Day ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM"));
}

// The local day whose span of stamp texts holds `stamp`. Any text that begins with a date lies
// within a day of that date, as no zone is a whole day off UTC; other text takes `otherwise`.
// Stamp text has four-digit years, so the last day of year 9999 has no end: the text of a later
// midnight would sort before it.
QDate local_day_holding(const QString& stamp, const QDate& otherwise)
{
    const QDate date = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) return otherwise;
    for (const QDate day : {date.addDays(-1), date, date.addDays(1)}) {
        if (day.year() > 9999) continue;
        const QDate next = day.addDays(1);
        if (stamp >= utc_stamp_of_local_midnight(day)
            && (next.year() > 9999 || stamp < utc_stamp_of_local_midnight(next)))
            return day;
    }
    return otherwise;
}

}  // namespace

const QString kPeriodsCte = QStringLiteral(
    "WITH periods(key, start, finish) AS MATERIALIZED "
    "(SELECT value ->> 0, value ->> 1, COALESCE(value ->> 2, x'') FROM json_each(?)) ");

QList<LocalPeriod> local_periods(Db& conn, const QDate& first_day, const QDate& today, PeriodLength length)
{
    const QString window_start = utc_stamp_of_local_midnight(first_day);
    const QVariant oldest =
        conn.scalar(QStringLiteral("SELECT MIN(created_at) FROM reports WHERE created_at >= ?"), {window_start});
    if (!oldest.isValid()) return {};
    // Periods before the oldest report would stay empty; leaving them out keeps a long window cheap.
    // Up to today, though, so that reports stamped after today still find the period of today.
    QDate day = std::max(first_day, std::min(local_day_holding(oldest.toString(), first_day), today));
    QString start = day == first_day ? window_start : utc_stamp_of_local_midnight(day);
    QList<LocalPeriod> periods;
    while (day <= today) {
        const QDate next = next_period_day(day, length);
        const QString finish = utc_stamp_of_local_midnight(next);
        periods.append({key_of(day, length), start, finish});
        start = finish;
        day = next;
    }

    const QVariant newest =
        conn.scalar(QStringLiteral("SELECT MAX(created_at) FROM reports WHERE created_at >= ?"), {start});
    if (!newest.isValid()) return periods;
    const QDate newest_day = local_day_holding(newest.toString(), today);
    if (!periods.isEmpty() && newest_day < day) {
        periods.last().finish.clear();
    } else {
        periods.append({key_of(std::max(newest_day, day), length), start, {}});
    }
    return periods;
}

QString periods_json(const QList<LocalPeriod>& periods)
{
    Json rows = Json::array();
    for (const LocalPeriod& period : periods) {
        Json finish = period.finish.isEmpty() ? Json(nullptr) : Json(period.finish.toStdString());
        rows.push_back(Json::array({period.key.toStdString(), period.start.toStdString(), finish}));
    }
    return json_dumps(rows);
}
