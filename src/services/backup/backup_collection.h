#pragma once

#include "core/logging.h"

#include <QList>
#include <QString>

// One file a backup carries: its group, where it is, and its path inside the group.
struct BackupFileEntry {
    QString category;
    QString absolute_path;
    QString relative_archive_path;
};

// The archive member of an entry: category, "/", the path inside the group with "/" between
// folder levels.
QString member_name(const BackupFileEntry& entry);

// The files of a backup, in this order:
//   database   one consistent snapshot of the live database, written to `snapshot_path`, under
//              the live file's name (no write-ahead log beside it); none when there is no
//              database file;
//   config     every file under the database folder but the database's own files and its safety
//              copy, older-layout databases, backup files, the files that belong to this computer
//              and the files of another group's folder;
//   appdata    every file under APP_DIR;
//   templates  the image files named in the snapshot's settings and templates, by file name;
//   uploads    every file under the uploads folders.
// Each later group is gathered in its own failure scope. Links are not followed. Throws what the
// snapshot of an existing database fails with (DiskFull for a full disk): a backup without it
// would bring nothing back.
QList<BackupFileEntry> collect_backup_files(const QString& snapshot_path, const Logger& log);
