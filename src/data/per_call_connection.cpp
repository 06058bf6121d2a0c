#include "data/per_call_connection.h"

#include "core/config.h"
#include "data/database_setup.h"

std::unique_ptr<Db> get_connection()
{
    ensure_dirs();
    return open_connection_to(get_db_path());
}

std::unique_ptr<Db> open_connection_to(const QString& path)
{
    auto conn = Db::open(path, Db::Threading::OwnerThreadOnly);
    conn->execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
    return conn;
}

std::unique_ptr<Db> get_db() { return get_connection(); }

void init_db()
{
    auto conn = get_connection();
    try {
        bring_database_up_to_date(*conn);
        conn->commit();
    } catch (...) {
        conn->rollback();
        throw;
    }
}
