#pragma once

#include <QString>

// Folders of the backup outside the database layer's own.

// CorvunV1 of the roaming application-data folder, which holds the backups' folders.
QString backup_root_dir();
// CorvunV1/backups of the data folder: the local backups, encrypted.
QString backup_dir();
// Makes the backups folder and CorvunV1, each the owner's alone. Never throws: a folder that
// cannot be made is met by the step that writes into it.
void make_backup_dir();
// Takes every right of group and others off CorvunV1, the backups and work folders and each
// file in the backups folder, where a version before this one left them open. For the start.
// Never throws.
void keep_backups_private();
// CorvunV1/backup_work: the private folder (the owner's alone) of the files a backup or restore
// holds in clear while it runs: the database snapshot, the archive before it is encrypted, the
// decrypted download. Each run works in a folder of its own inside it and removes that folder.
QString backup_work_dir();
// Makes the work folder of one run inside backup_work_dir(), both private; returns its path.
// Throws DataError.
QString make_run_work_dir(const QString& token);
// The restore's work folder inside backup_work_dir().
QString restore_temp_dir();
// Removes what killed runs left in clear: everything in the work folder, and the snapshots, plain
// archives and work folders that older versions kept in the backups folder. Finished encrypted
// backups stay. For the start, before any run begins. Never throws.
void remove_backup_work_files();

// True when `path` is `folder` itself or lies anywhere below it (compared as cleaned absolute
// paths; links are not followed).
bool lies_inside(const QString& path, const QString& folder);
