/*
 * Runs units of work on one connection held by reference, which must outlive the service. A bulk
 * delete puts a savepoint for each row inside a single transaction, so one row can fail while the
 * others still commit. Errors pass through in_one_write to the caller, whereas delete_each logs
 * them and reports a count.
 */
#include "operations/common/service_base.h"

#include "core/logging.h"
#include "data/connection.h"
#include "data/savepoint.h"
#include "data/transaction.h"

#include <exception>

namespace {

Logger service_log() { return get_logger(QStringLiteral("src.operations.common.service_base")); }

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

ServiceBase::ServiceBase(Db& db) : _db(db) {}

std::optional<DataStamp> ServiceBase::data_stamp() const
{
    try {
        // The leading :: picks the free function; without it the name would find this method.
        return ::data_stamp(_db);
    } catch (const std::exception& error) {
        service_log().warning(QStringLiteral("Reading the database's state failed: ") + text_of(error));
        return std::nullopt;
    }
}

std::function<QVariant()> ServiceBase::read_off_thread(ConnectionRead read) const
{
    return off_thread_read(_db, std::move(read));
}

int ServiceBase::delete_each(const QList<qint64>& ids, const RowDelete& delete_row)
{
    int failed = 0;
    try {
        Transaction all(_db);
        for (const qint64 id : ids) {
            // With three ids of which one is refused, the other two go with the single commit and
            // the result is 1.
            if (!delete_in_savepoint(all, id, delete_row)) ++failed;
        }
        all.complete();
    } catch (const std::exception& error) {
        // Without its write, or its commit, none of the rows went.
        service_log().error(QStringLiteral("Bulk delete failed: ") + text_of(error));
        return static_cast<int>(ids.size());
    }
    return failed;
}

bool ServiceBase::delete_in_savepoint(const Transaction& write, qint64 id, const RowDelete& delete_row)
{
    try {
        Savepoint row(_db, QStringLiteral("bulk_delete_row"));
        // Leaving without release() takes back whatever delete_row wrote for this row, and the
        // outer transaction goes on.
        if (!delete_row(write, id)) return false;
        row.release();
        return true;
    } catch (const std::exception& error) {
        service_log().warning(QStringLiteral("Bulk delete of row %1 failed: ").arg(id) + text_of(error));
        return false;
    }
}

bool ServiceBase::in_one_write(const std::function<bool(const Transaction&)>& work)
{
    Transaction write(_db);
    const bool result = work(write);
    // A false result is committed too; work that wants its writes undone has to throw.
    write.complete();
    return result;
}
