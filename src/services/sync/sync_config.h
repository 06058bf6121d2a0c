#pragma once

#include "data/json_text.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The backup schedule: how often backups run, whether one runs when the program closes, how the
// last one ended, and the weekly Drive file of the continuous backup.

inline const QString SCHEDULE_CONTINUOUS = QStringLiteral("continuous");
inline const QString SCHEDULE_DAILY = QStringLiteral("daily");
inline const QString SCHEDULE_WEEKLY = QStringLiteral("weekly");
inline const QString SCHEDULE_MONTHLY = QStringLiteral("monthly");
inline const QString SCHEDULE_NONE = QStringLiteral("none");

struct SyncConfig {
    bool enabled = false;
    QString frequency = SCHEDULE_NONE;  // a constant above, or any other text: every interval_hours
    int interval_hours = 6;
    bool sync_on_close = true;
    std::optional<QString> last_sync_time;  // local, "2026-05-01T14:03:27" (".ffffff" when not zero)
    std::optional<QString> last_sync_status;
    std::optional<QString> continuous_current_week;  // "2026-W18"
    std::optional<QString> continuous_file_id;

    bool operator==(const SyncConfig&) const = default;
};

// backup_schedule.json in the CorvunV1 folder of the data folder; creates the folder. Throws
// DataError when it cannot.
QString _get_schedule_path();

// The file's text: the eight members in order, indented by 2, non-ASCII escaped, no closing
// line break.
QString schedule_file_text(const SyncConfig& config);
// The schedule a parsed file gives: each member of the right type gives its field; a missing or
// mistyped member gives the default. Throws DataError when `file` is no object.
SyncConfig schedule_from_json(const Json& file);

// The ISO 8601 week-numbering year and week of `date`, "2026-W05".
QString iso_week_text(const QDate& date);
// Local wall-clock time in the schedule's form.
QString schedule_time_text(const QDateTime& moment);

// Whether a daily, weekly, monthly or interval backup is due at `now` (local wall clock): never
// while disabled, "none" or "continuous"; at once without a last time or with one that cannot
// be read; else from the last time plus 1 day, 7 days, 30 days or interval_hours hours.
bool should_sync_now(const SyncConfig& config, const QDateTime& now);

// How long the scheduler waits between checks: interval_hours hours, at most an hour, at least
// five minutes.
int check_delay_seconds(int interval_hours);
