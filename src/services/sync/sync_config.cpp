/*
 * Converts the schedule to and from JSON and works out when a timed backup is due. Reading is
 * lenient: a missing value or one of the wrong type leaves the default, and just a file that is
 * not an object is refused. Times are kept as local clock text without a zone, written by
 * schedule_time_text() and read back by parse_local(). The week label made here is what the
 * continuous backup compares to notice a new week.
 */
#include "services/sync/sync_config.h"

#include "core/errors.h"
#include "core/private_files.h"
#include "services/backup/backup_locations.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace {

// Nothing is written as JSON null, which optional_text() reads back as nothing because it is not a
// string.
Json nullable(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

std::optional<QString> optional_text(const Json& file, const char* key)
{
    if (!file.contains(key) || !file[key].is_string()) return std::nullopt;
    return QString::fromStdString(file[key].get<std::string>());
}

bool flag(const Json& file, const char* key, bool fallback)
{
    return file.contains(key) && file[key].is_boolean() ? file[key].get<bool>() : fallback;
}

// A wall-clock time as a zone-free value, so that comparisons follow the clock on the wall
// whatever daylight saving does.
QDateTime wall(const QDate& date, const QTime& time) { return QDateTime(date, time, QTimeZone::utc()); }

// The stored local time, or nothing when it is no ISO 8601 local date and time.
std::optional<QDateTime> parse_local(const QString& text)
{
    // The time, its seconds and their fraction may each be left out, so a bare date means
    // midnight. A zone suffix such as "Z" fails the match.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,6}))?)?)?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Padded on the right to microseconds, then cut to milliseconds: ".5" becomes 500000 and so
    // 500 ms. A missing fraction becomes 000000.
    const QString fraction = match.captured(7).leftJustified(6, QLatin1Char('0'));
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     fraction.toInt() / 1000);
    // The pattern checks digits only; month 13 or hour 25 gets this far and is refused here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return wall(date, time);
}

}  // namespace

QString _get_schedule_path()
{
    const QString folder = backup_root_dir();
    // The folder is made before the path is returned, since opening a file for writing does not
    // create its folder.
    make_private_dir(folder);  // the local backups lie in it
    return QDir(folder).filePath(QStringLiteral("backup_schedule.json"));
}

QString schedule_file_text(const SyncConfig& config)
{
    const Json file = {{"enabled", config.enabled},
                       {"frequency", config.frequency.toStdString()},
                       {"interval_hours", config.interval_hours},
                       {"sync_on_close", config.sync_on_close},
                       {"last_sync_time", nullable(config.last_sync_time)},
                       {"last_sync_status", nullable(config.last_sync_status)},
                       {"continuous_current_week", nullable(config.continuous_current_week)},
                       {"continuous_file_id", nullable(config.continuous_file_id)}};
    return json_dumps(file, true, 2);
}

SyncConfig schedule_from_json(const Json& file)
{
    if (!file.is_object()) throw DataError(QStringLiteral("the schedule is not a JSON object"));
    SyncConfig config;
    config.enabled = flag(file, "enabled", config.enabled);
    if (const std::optional<QString> frequency = optional_text(file, "frequency")) config.frequency = *frequency;
    // A number with a fraction, such as 1.5, is no integer here and leaves the default.
    if (file.contains("interval_hours") && file["interval_hours"].is_number_integer()) {
        config.interval_hours = file["interval_hours"].get<int>();
    }
    config.sync_on_close = flag(file, "sync_on_close", config.sync_on_close);
    config.last_sync_time = optional_text(file, "last_sync_time");
    config.last_sync_status = optional_text(file, "last_sync_status");
    config.continuous_current_week = optional_text(file, "continuous_current_week");
    config.continuous_file_id = optional_text(file, "continuous_file_id");
    return config;
}

QString iso_week_text(const QDate& date)
{
    int year = 0;
    // weekNumber() also gives the year the ISO week belongs to, which can differ from the calendar
    // year: the last days of December may fall in week 1 of the next. Using that year keeps one
    // label through the whole week. Week 5 is written "W05".
    const int week = date.weekNumber(&year);
    return QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
}

QString schedule_time_text(const QDateTime& moment)
{
    QString text = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int milliseconds = moment.time().msec();
    // Written as six digits of microseconds: 45 ms becomes ".045000", which parse_local() turns
    // back into 45 ms. Whole seconds get no fraction.
    if (milliseconds != 0) text += QStringLiteral(".%1").arg(milliseconds * 1000, 6, 10, QLatin1Char('0'));
    return text;
}

// A missing or unreadable last time makes the backup due at once. The last status is not
// consulted, so a failed attempt stamped by record_sync() also moves the next due time.
bool should_sync_now(const SyncConfig& config, const QDateTime& now)
{
    if (!config.enabled || config.frequency == SCHEDULE_NONE || config.frequency == SCHEDULE_CONTINUOUS) return false;
    if (!config.last_sync_time || config.last_sync_time->isEmpty()) return true;
    const std::optional<QDateTime> last = parse_local(*config.last_sync_time);
    if (!last) return true;
    QDateTime due;
    if (config.frequency == SCHEDULE_DAILY) {
        due = last->addDays(1);
    } else if (config.frequency == SCHEDULE_WEEKLY) {
        due = last->addDays(7);
    } else if (config.frequency == SCHEDULE_MONTHLY) {
        // A month is a fixed 30 days here, whatever the calendar month's length.
        due = last->addDays(30);
    } else {
        // Any other frequency text ends up here and goes by the interval. Widening to 64 bits
        // before multiplying keeps a large number of hours from overflowing.
        due = last->addSecs(qint64(config.interval_hours) * 3600);
    }
    // The current time loses its zone just as the stored one did, so a daily backup made at 09:00
    // is due at 09:00 on the clock even when the offset changed overnight.
    return wall(now.date(), now.time()) >= due;
}

int check_delay_seconds(int interval_hours)
{
    const qint64 interval = qint64(interval_hours) * 3600;
    // Clamped to between 300 and 3600 seconds. With whole hours this gives 3600 for 1 or more, and
    // 300 for 0 or a negative interval.
    return static_cast<int>(std::max<qint64>(std::min<qint64>(interval, 3600), 300));
}
