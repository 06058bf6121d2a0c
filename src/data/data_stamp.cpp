#include "data/data_stamp.h"

#include "data/connection.h"

#include <sqlite3.h>

std::optional<DataStamp> data_stamp(Db& conn)
{
    if (!conn.is_open() || conn.in_transaction()) return std::nullopt;
    const qint64 others = conn.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    return DataStamp{conn.handle(), sqlite3_total_changes64(conn.handle()), others};
}
