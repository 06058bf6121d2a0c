#pragma once

#include "core/logging.h"

#include <QString>

// Deletes all but the `keep_count` newest entries of `folder` whose names match
// "corvun_backup_*.*" (plain archives and encrypted backups alike), by modification time; one
// that cannot be deleted stays. A missing folder is left alone.
void prune_backups(const QString& folder, int keep_count, const Logger& log);
