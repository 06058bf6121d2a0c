/*
 * Steps through a query's rows directly on SQLite, reading columns without building a record for
 * each row. The connection's mutex is held from construction to destruction, so a scan should be
 * short-lived and end on the thread that began it. Call next() before reading columns, and
 * rebind() to run the same statement again.
 */
#include "data/row_scan.h"

#include "data/errors.h"
#include "data/sqlite_binding.h"
#include "data/sqlite_db.h"

#include <sqlite3.h>

RowScan::RowScan(Db& conn, const QString& sql, const QVariantList& params)
    : conn_(conn), mutex_(nullptr)
{
    conn.in_transaction();  // refuses a closed connection or another thread's one
    mutex_ = sqlite3_db_mutex(conn.handle());
    sqlite3_mutex_enter(mutex_);
    try {
        prepare(sql, params);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the statement and the mutex
        // are given back here.
        release();
        throw;
    }
}

void RowScan::prepare(const QString& sql, const QVariantList& params)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(conn_.handle(), text.constData(), static_cast<int>(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    // A statement opened without its parameters gets them from rebind() before its first row.
    if (!params.isEmpty() || sqlite3_bind_parameter_count(stmt_) == 0) bind_parameters(stmt_, params);
}

void RowScan::rebind(const QVariantList& params)
{
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(stmt_);
    bind_parameters(stmt_, params);
}

RowScan::~RowScan() { release(); }

void RowScan::release()
{
    // Finalizing null does nothing, which covers a failed prepare. The mutex is left last.
    sqlite3_finalize(stmt_);
    sqlite3_mutex_leave(mutex_);
}

void RowScan::fail(int code) const
{
    // The low byte of an extended code is its primary code: 2067 & 0xff gives 19, a constraint
    // failure.
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(conn_.handle())), code & 0xff, code);
}

bool RowScan::next()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(rc);
    return false;
}

bool RowScan::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

bool RowScan::is_text(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_TEXT; }

qint64 RowScan::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double RowScan::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view RowScan::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked for after the text, so it counts UTF-8 bytes. The view lasts until the
    // next step, rebind or release; NULL reads as empty.
    return {bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}
