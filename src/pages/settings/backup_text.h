#pragma once

#include "services/backup/backup_drive.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The texts of the backup card that come from stored values.

// "dd MMM yyyy, hh:mm AP" in English, "07 Mar 2025, 02:05 PM".
QString settings_date_time_text(const QDateTime& moment);

// "Last Backup: " + the scheduler's local time + " — Status: " + status ("unknown" when none);
// "Last Backup: " + the stored text when it is no date-time; "Last Backup: Never" without one.
QString last_backup_line(const std::optional<QString>& time, const std::optional<QString>& status);

// One history line: name, size in MB with one decimal and the local date of the last change
// (of the creation when the change is unknown), "Unknown date" without either.
QString backup_history_line(const DriveBackupEntry& entry);

// The entries newest first by their change time (creation when unknown), those without a time
// last; equal times keep their order.
QList<DriveBackupEntry> newest_first(QList<DriveBackupEntry> entries);

// A fraction of 0.0 to 1.0 as the whole percent below it: 0.999 is 99, and 0.57 is 56 since its
// product with 100 falls just short of 57.
int whole_percent(double fraction);
