#pragma once

#include <QString>

// Folders of the backup outside the database layer's own.

// CorvunV1/backups of the data folder: the local backups and their temporary files.
QString backup_dir();
// The restore's work folder inside backup_dir().
QString restore_temp_dir();

// True when `path` is `folder` itself or lies anywhere below it (compared as cleaned absolute
// paths; links are not followed).
bool lies_inside(const QString& path, const QString& folder);
