/*
 * Pairs a named SAVEPOINT with an outer transaction where none is pending; the constructor settles
 * once who owns that transaction, and both release() and the destructor go by it.
 */
#include "data/savepoint.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"

Savepoint::Savepoint(Db& conn, const QString& name)
    : conn_(conn), name_(name), began_transaction_(!conn.in_transaction())
{
    if (began_transaction_) conn_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        conn_.execute(QStringLiteral("SAVEPOINT ") + name_);
    } catch (const DatabaseError&) {
        // No destructor runs for a half-built object, so the BEGIN is undone here.
        if (began_transaction_) conn_.rollback();
        throw;
    }
}

Savepoint::~Savepoint()
{
    if (released_) return;
    try {
        if (began_transaction_) {
            conn_.rollback();
        } else {
            conn_.execute(QStringLiteral("ROLLBACK TO ") + name_);
            // ROLLBACK TO leaves the savepoint open.
            conn_.execute(QStringLiteral("RELEASE ") + name_);
        }
    } catch (const DatabaseError& error) {
        // The error that brought us here is the one the caller sees.
        get_logger(QStringLiteral("src.data.repositories.savepoint")).warning(error.message());
    }
}

void Savepoint::release()
{
    conn_.execute(QStringLiteral("RELEASE ") + name_);
    if (began_transaction_) conn_.commit();
    // Set last, so a failed commit is still rolled back.
    released_ = true;
}
