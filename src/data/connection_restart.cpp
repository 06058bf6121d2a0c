#include "data/connection_restart.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/connection_gate.h"
#include "data/local_db.h"
#include "data/per_call_connection.h"
#include "data/schema.h"

#include <algorithm>
#include <exception>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kIdlePoll{10};

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

void write_back_and_unmap(Db& conn)
{
    conn.rows(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    conn.rows(QStringLiteral("PRAGMA mmap_size = 0"));
}

// A save in progress on the shared connection is let finish: closing in the middle of it would
// drop its first statements and let the rest land on the restored file.
void close_when_idle(Db& conn, Clock::time_point deadline)
{
    for (;;) {
        if (!conn.in_transaction()) {
            write_back_and_unmap(conn);
            if (conn.close_if_idle()) return;
        }
        if (Clock::now() >= deadline) throw DataError(QStringLiteral("a save on it did not end in time"));
        std::this_thread::sleep_for(kIdlePoll);
    }
}

}  // namespace

QString close_all_db_connections(const QString& db_path, const ShutConnectionGate& gate, std::chrono::milliseconds wait,
                                 const std::function<void()>& pause, const Logger& log)
{
    log.info(QStringLiteral("Restore: closing all database connections..."));
    const Clock::time_point deadline = Clock::now() + wait;
    LocalDatabase::for_each_live([&](LocalDatabase& owner) {
        if (owner.is_closed()) return;
        try {
            close_when_idle(*owner.conn, deadline);
            log.info(QStringLiteral("Restore: closed LocalDatabase connection"));
        } catch (const std::exception& error) {
            log.warning(QStringLiteral("Restore: error closing LocalDatabase: ") + text_of(error));
        }
    });
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (!gate.wait_until_closed(std::max(left, std::chrono::milliseconds::zero()))) {
        const QString reason = QStringLiteral("the database is still in use");
        log.warning(QStringLiteral("Restore: ") + reason);
        return reason;
    }
    try {
        const std::unique_ptr<Db> own = Db::open(db_path);
        write_back_and_unmap(*own);
        own->close();
        log.info(QStringLiteral("Restore: WAL checkpoint completed"));
    } catch (const std::exception& error) {
        log.warning(QStringLiteral("Restore: WAL checkpoint failed: ") + text_of(error));
    }
    pause();
    log.info(QStringLiteral("Restore: all connections closed, ready to overwrite files"));
    return {};
}

QStringList reopen_db_connections(const Logger& log)
{
    log.info(QStringLiteral("Restore: re-opening database connections..."));
    QStringList failures;
    LocalDatabase::for_each_live([&](LocalDatabase& owner) {
        if (!owner.is_closed()) return;
        try {
            owner._init_db();
            log.info(QStringLiteral("Restore: re-initialized LocalDatabase connection"));
        } catch (const std::exception& error) {
            log.warning(QStringLiteral("Restore: failed to re-init LocalDatabase: ") + text_of(error));
            failures.append(text_of(error));
        }
    });
    // A database restored from a backup made before the Drive token table existed gets it back.
    try {
        const std::unique_ptr<Db> own = get_connection();
        own->execute(create_table_sql(QStringLiteral("gdrive_tokens")));
        own->commit();
    } catch (const std::exception&) {
        // The token store makes the table itself when it first needs it.
    }
    log.info(QStringLiteral("Restore: database connections re-opened"));
    return failures;
}
