/*
 * Opens the shared database, prepares it and keeps a process-wide list of live owners behind a
 * mutex. Closing and reopening reuse the same Db object.
 */
#include "data/local_db.h"

#include "core/config.h"
#include "core/errors.h"
#include "core/private_files.h"
#include "data/database_setup.h"
#include "data/migrations.h"

#include <QList>

#include <mutex>

namespace {

struct Owners {
    std::mutex mutex;
    QList<LocalDatabase*> live;
};

Owners& owners()
{
    static Owners instance;
    return instance;
}

}  // namespace

LocalDatabase::LocalDatabase(const QString& path) : db_path(path.isEmpty() ? get_db_path() : path)
{
    _init_db();
    // Registered only after opening succeeds: a constructor that throws runs no destructor, which
    // would leave a dangling pointer in the list.
    const std::lock_guard lock(owners().mutex);
    owners().live.append(this);
}

LocalDatabase::~LocalDatabase()
{
    const std::lock_guard lock(owners().mutex);
    owners().live.removeOne(this);
}

Db& LocalDatabase::get_connection()
{
    if (!conn) throw DatabaseError(QStringLiteral("Cannot operate on a closed database."));
    return *conn;
}

void LocalDatabase::close()
{
    if (conn) conn->close();
}

void LocalDatabase::_init_db()
{
    if (conn)
        conn->reopen();
    else
        conn = Db::open(db_path, Db::Threading::Serialized);
    // Before the pragmas: SQLite gives the log and index it makes the database file's mode.
    for (const char* companion : {"", "-wal", "-shm"}) keep_private(db_path + QLatin1String(companion));
    // Before the pragmas: a newer program's file must keep even its journal mode.
    refuse_newer_schema(*conn);
    // Repeated at every reopen, since settings such as foreign_keys belong to the connection and
    // not to the file. The negative cache size counts KiB, about 8 MB, and the mapping limit is 64
    // * 1024 * 1024 bytes.
    for (const char* pragma :
         {"PRAGMA foreign_keys = ON;", "PRAGMA journal_mode = WAL;", "PRAGMA synchronous = NORMAL;",
          "PRAGMA cache_size = -8000;", "PRAGMA temp_store = MEMORY;", "PRAGMA mmap_size = 67108864;"}) {
        conn->rows(QString::fromLatin1(pragma));
    }
    bring_database_up_to_date(*conn);
}

void LocalDatabase::for_each_live(const std::function<void(LocalDatabase&)>& visit)
{
    const std::lock_guard lock(owners().mutex);
    for (LocalDatabase* owner : owners().live) visit(*owner);
}
