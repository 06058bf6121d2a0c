#pragma once

#include "core/logging.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class ShutConnectionGate;

// Closing every connection to the live database before a restore replaces its files, and
// opening the shared ones again afterwards.

// With `gate` shut for `db_path`: writes each owner's write-ahead log back, ends its memory map
// and closes it (waiting up to `wait` for a save still pending on it), waits up to `wait` for
// every other connection of the file to close, checkpoints once more through a connection of
// its own and calls `pause`. Returns empty once nothing holds the file, else why something
// still does. Never throws.
QString close_all_db_connections(const QString& db_path, const ShutConnectionGate& gate, std::chrono::milliseconds wait,
                                 const std::function<void()>& pause, const Logger& log);

// Opens again, in place, every owner whose connection is closed, which brings the database to
// the current schema, and makes the Drive token table of the live database when it is missing.
// Returns one text per owner that failed. Never throws.
QStringList reopen_db_connections(const Logger& log);
