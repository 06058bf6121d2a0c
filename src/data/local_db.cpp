#include "data/local_db.h"

#include "core/config.h"
#include "core/errors.h"
#include "data/database_setup.h"

LocalDatabase::LocalDatabase(const QString& path) : db_path(path.isEmpty() ? get_db_path() : path) { _init_db(); }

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
    conn = Db::open(db_path, Db::Threading::Serialized);
    for (const char* pragma :
         {"PRAGMA foreign_keys = ON;", "PRAGMA journal_mode = WAL;", "PRAGMA synchronous = NORMAL;",
          "PRAGMA cache_size = -8000;", "PRAGMA temp_store = MEMORY;", "PRAGMA mmap_size = 67108864;"}) {
        conn->rows(QString::fromLatin1(pragma));
    }
    bring_database_up_to_date(*conn);
}
