/*
 * Opens a named SQLite savepoint on construction; the destructor undoes the work done since unless
 * release() succeeded first.
 */
#include "data/repositories/savepoint.h"

#include "core/logging.h"
#include "data/errors.h"
#include "data/sqlite_db.h"

Savepoint::Savepoint(Db& conn, const QString& name) : conn_(conn), name_(name)
{
    conn_.execute(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    if (released_) return;
    try {
        // ROLLBACK TO leaves the savepoint itself open, so RELEASE must follow to remove it.
        conn_.execute(QStringLiteral("ROLLBACK TO ") + name_);
        conn_.execute(QStringLiteral("RELEASE ") + name_);
    } catch (const DatabaseError& error) {
        // The error that brought us here is the one the caller sees.
        get_logger(QStringLiteral("src.data.repositories.savepoint")).warning(error.message());
    }
}

void Savepoint::release()
{
    conn_.execute(QStringLiteral("RELEASE ") + name_);
    // Set last: if RELEASE throws, the destructor still rolls back.
    released_ = true;
}
