#pragma once

#include <QString>

// Copies the database at `source` into a new file at `target` with SQLite's online backup,
// reading through a read-only connection: rows still in the source's write-ahead log (a program
// that ended without a checkpoint, or one still running) are carried over, and the source files
// stay as they were. The new file gets the mode any new database gets, never the source's.
// Throws DataError with SQLite's reason, DiskFull when the target's disk has no room for the copy;
// `target` may then hold a partial file.
void backup_database(const QString& source, const QString& target);
