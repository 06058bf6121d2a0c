/*
 * Builds one UPDATE from the collected assignments and commits it on the spot.
 */
#include "data/repositories/partial_update.h"

#include "data/sqlite_db.h"

bool PartialUpdate::run_and_commit(Db& conn, qint64 id)
{
    if (assignments_.isEmpty()) return false;
    QVariantList params = params_;
    // The id binds last, as WHERE follows SET.
    params.append(id);
    conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table_, assignments_.join(QStringLiteral(", "))), params);
    conn.commit();
    return true;
}
