#include "data/transaction.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"

Transaction::Transaction(Db& conn) : conn_(conn)
{
    conn_.commit();
    conn_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (completed_) return;
    try {
        conn_.rollback();
    } catch (const DatabaseError& error) {
        // The error that brought us here is the one the caller sees.
        get_logger(QStringLiteral("src.data.transaction")).warning(error.message());
    }
}

void Transaction::complete()
{
    conn_.commit();
    completed_ = true;
}
