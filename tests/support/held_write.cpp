/*
 * Runs a competing transaction on a second thread and uses a promise to tell the constructor when
 * the lock is held or what went wrong.
 */
#include "support/held_write.h"

#include "data/connection.h"

#include <QThread>

#include <exception>
#include <future>

HeldWrite::HeldWrite(const QString& db_path, const QString& statement, int hold_ms)
{
    std::promise<void> locked;
    std::future<void> lock_taken = locked.get_future();
    thread_ = std::thread([this, db_path, statement, hold_ms, &locked] {
        std::unique_ptr<Db> conn;
        try {
            conn = Db::open(db_path);
            // IMMEDIATE takes the write lock here rather than at the first write.
            conn->execute(QStringLiteral("BEGIN IMMEDIATE"));
            conn->execute(statement);
        } catch (...) {
            locked.set_exception(std::current_exception());
            return;
        }
        // Signalled before the sleep, so the constructor returns while the lock is still held.
        locked.set_value();
        QThread::msleep(static_cast<unsigned long>(hold_ms));
        try {
            conn->commit();
            committed_ = true;
        } catch (const std::exception&) {
            // committed() stays false, which the test reports.
        }
    });
    try {
        lock_taken.get();
    } catch (...) {
        // A joinable std::thread that is destroyed ends the program, and no destructor runs after
        // a constructor throws.
        thread_.join();
        throw;
    }
}

HeldWrite::~HeldWrite() { thread_.join(); }
