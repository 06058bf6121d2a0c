/*
 * Wraps one write in a transaction of its own, with secure deletion switched on around it.
 */
#include "data/erasing_write.h"

#include "data/connection.h"
#include "data/transaction.h"

bool commit_erasing_overwritten(Db& conn, const std::function<void(const Transaction&)>& write)
{
    if (conn.in_transaction()) return false;
    const QVariant secure_delete = conn.scalar(QStringLiteral("PRAGMA secure_delete"));
    bool written = false;
    try {
        conn.execute(QStringLiteral("PRAGMA secure_delete = ON"));
        Transaction erasing(conn);
        write(erasing);
        erasing.complete();
        // Set before the checkpoint: a checkpoint that throws leaves the write committed, and the
        // answer must still be true.
        written = true;
        conn.rows(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const std::exception&) {
        if (conn.in_transaction()) conn.rollback();
    }
    conn.execute(QStringLiteral("PRAGMA secure_delete = %1").arg(secure_delete.toInt()));
    return written;
}
