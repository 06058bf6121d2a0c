#pragma once

#include "data/data_stamp.h"
#include "operations/common/off_thread_read.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class Db;
class Transaction;

// What every feature's service shares: the program's connection, kept for the service's life,
// and the units of work its pages ask for without knowing of a connection. Each method that
// writes opens the write itself, hands it to the repositories it calls and commits before it
// returns, or throws with the database as it was.
class ServiceBase {
public:
    explicit ServiceBase(Db& db);
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

    // Where the database stands now, for a page to tell whether the rows it shows still hold;
    // none when it cannot be read, or while a write is under way.
    std::optional<DataStamp> data_stamp() const;

    // `read` made ready for a loader's pool thread, on a connection of its own to this database;
    // empty when the database has no file to open a second connection on.
    std::function<QVariant()> read_off_thread(ConnectionRead read) const;

    // Deletes the rows `ids` in one write that commits once, each row under a savepoint of its
    // own: `delete_row` gives false (gone meanwhile, or a row that must stay) or throws, and only
    // that row's writes are taken back. The number of rows that failed; all of them when the
    // write itself or its commit failed.
    using RowDelete = std::function<bool(const Transaction&, qint64 id)>;
    int delete_each(const QList<qint64>& ids, const RowDelete& delete_row);

protected:
    // Runs `work` in one write that commits once it returns, and gives its result; when it
    // throws, or the commit fails, the error propagates and the database is as it was.
    bool in_one_write(const std::function<bool(const Transaction&)>& work);

    Db& db() const { return _db; }

private:
    bool delete_in_savepoint(const Transaction& write, qint64 id, const RowDelete& delete_row);

    Db& _db;
};
