#pragma once

#include "data/connection.h"

#include <QString>
#include <memory>

// Owner of the one connection the running program shares: usable from any thread, WAL journal,
// brought to the current schema when it opens.
class LocalDatabase {
public:
    // Without a path the file comes from get_db_path(). Throws when opening fails.
    explicit LocalDatabase(const QString& path = {});

    QString db_path;
    // Null while a restore has closed it; after close() it holds the closed connection.
    std::unique_ptr<Db> conn;

    // The shared connection; throws DatabaseError while a restore has it closed.
    Db& get_connection();
    void close();
    // Opens db_path and prepares the database; called again after a restore.
    void _init_db();
};
