#include "data/settings_row.h"

#include "data/connection.h"

void ensure_settings_row(Db& conn)
{
    if (conn.query_one(QStringLiteral("SELECT 1 FROM system_settings WHERE id = 1"))) return;
    // OR IGNORE: another connection may make the row between the read and the insert.
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO system_settings (id) VALUES (1)"));
}
