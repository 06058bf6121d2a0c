#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A second writer: another connection to the database file, on a thread of its own, that takes
// the write lock, runs one statement and holds the lock for `hold_ms` before it commits. The
// constructor returns once the lock is held (or throws what opening or writing threw); the
// destructor waits for the commit.
class HeldWrite {
public:
    HeldWrite(const QString& db_path, const QString& statement, int hold_ms);
    ~HeldWrite();
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    bool committed() const { return committed_; }

private:
    std::atomic<bool> committed_ = false;
    std::thread thread_;
};
