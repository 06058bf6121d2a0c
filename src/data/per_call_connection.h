#pragma once

#include "data/connection.h"

#include <memory>

// A new connection per call, for code that wants one of its own: usable only on the thread that
// opened it, foreign keys on, in whatever journal mode the file already carries.
std::unique_ptr<Db> get_connection();
std::unique_ptr<Db> get_db();
// The same kind of connection to the database file at `path`.
std::unique_ptr<Db> open_connection_to(const QString& path);

// Brings the database file to the current shape through a connection of its own.
void init_db();
