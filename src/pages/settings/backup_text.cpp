#include "pages/settings/backup_text.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

QString change_time_of(const DriveBackupEntry& entry)
{
    return entry.modified_time.isEmpty() ? entry.created_time : entry.modified_time;
}

}  // namespace

QString settings_date_time_text(const QDateTime& moment)
{
    return QLocale::c().toString(moment, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

QString last_backup_line(const std::optional<QString>& time, const std::optional<QString>& status)
{
    if (!time || time->isEmpty()) return QStringLiteral("Last Backup: Never");
    // The scheduler writes local wall-clock time without a zone; shown as written.
    const QDateTime moment = QDateTime::fromString(*time, Qt::ISODateWithMs);
    if (!moment.isValid()) return QStringLiteral("Last Backup: ") + *time;
    const QString shown_status = status && !status->isEmpty() ? *status : QStringLiteral("unknown");
    return QStringLiteral("Last Backup: ") + settings_date_time_text(moment) + QStringLiteral(" — Status: ")
           + shown_status;
}

QString backup_history_line(const DriveBackupEntry& entry)
{
    const QString name = entry.name.isEmpty() ? QStringLiteral("Unknown") : entry.name;
    const double megabytes = double(std::max<qint64>(entry.size, 0)) / (1024.0 * 1024.0);
    const QString time = change_time_of(entry);
    QString date = QStringLiteral("Unknown date");
    if (!time.isEmpty()) {
        const QDateTime moment = QDateTime::fromString(time, Qt::ISODateWithMs);
        date = moment.isValid() ? settings_date_time_text(moment.toLocalTime()) : time.left(10);
    }
    const QString separator = QStringLiteral("   —   ");
    return name + separator + QString::number(megabytes, 'f', 1) + QStringLiteral(" MB") + separator + date;
}

QList<DriveBackupEntry> newest_first(QList<DriveBackupEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const DriveBackupEntry& a, const DriveBackupEntry& b) {
        return change_time_of(a) > change_time_of(b);
    });
    return entries;
}

int whole_percent(double fraction) { return int(fraction * 100); }
