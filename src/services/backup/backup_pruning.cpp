/*
 * Sorts the matching entries newest first and removes those past the number to keep.
 */
#include "services/backup/backup_pruning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void prune_backups(const QString& folder, int keep_count, const Logger& log)
{
    QDir dir(folder);
    if (!dir.exists()) return;
    QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
#ifndef Q_OS_WIN
    filters |= QDir::CaseSensitive;
#endif
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("corvun_backup_*.*")}, filters, QDir::Time);
    // With five entries and a count of 3, indexes 3 and 4 go; a negative count is taken as 0,
    // which removes from the newest on.
    for (int i = qMax(keep_count, 0); i < entries.size(); ++i) {
        if (QFile::remove(entries.at(i).absoluteFilePath()))
            log.info(QStringLiteral("Removed old backup: ") + entries.at(i).fileName());
    }
}
