#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class Db;

// A read of a page's rows as a service writes it: run on a pool thread with a connection of its
// own, it must not reach the page, and its value must not refer to that connection, which is
// closed before the value is handed over.
using ConnectionRead = std::function<QVariant(Db&)>;
// The name the pages still on a connection give their list query.
using FetchFunction = ConnectionRead;

// The read bound to the database file `db` works on, ready for a loader's pool thread: it opens
// its own connection to that file, reads and closes it. Empty when the file cannot be named (an
// in-memory or closed database): such a database has no second connection to read on.
std::function<QVariant()> off_thread_read(Db& db, ConnectionRead read);

// The main database file of the connection; empty for an in-memory database or on any error.
QString database_file_of(Db& db);
