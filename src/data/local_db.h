#pragma once

#include "data/connection.h"

#include <QString>

#include <functional>
#include <memory>

// Owner of the one connection the running program shares: usable from any thread, WAL journal,
// brought to the current schema when it opens, its files readable by their owner alone. Every
// owner alive can be found through for_each_live(), so that a restore closes and reopens them
// without being told about them.
class LocalDatabase {
public:
    // Without a path the file comes from get_db_path(). Throws when opening fails.
    explicit LocalDatabase(const QString& path = {});
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    QString db_path;
    // Kept for the owner's whole life: closing and reopening happen inside the same object, so
    // a page holding the connection sees "closed database" while a restore has it shut, never a
    // dangling reference.
    std::unique_ptr<Db> conn;

    // The shared connection; throws DatabaseError while a restore has it closed.
    Db& get_connection();
    void close();
    bool is_closed() const { return !conn || !conn->is_open(); }
    // Opens db_path (in the same connection object when there is one) and prepares the
    // database; called again after a restore.
    void _init_db();

    // Visits every owner alive, in the order they were made; none is made or destroyed during the
    // visit, which must not make or destroy one itself.
    static void for_each_live(const std::function<void(LocalDatabase&)>& visit);
};
