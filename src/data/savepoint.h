#pragma once

#include <QString>

class Db;

// Makes several statements of one repository call all-or-nothing without touching what the
// caller left pending: unless release() is reached, the destructor rolls back to the savepoint.
// With nothing pending, the savepoint opens the transaction itself and opens it as a write
// (BEGIN IMMEDIATE): it waits for another connection's write to end, where a transaction that
// reads first and writes later would fail at its first write.
class Savepoint {
public:
    Savepoint(Db& conn, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the writes made since the savepoint (still pending unless the savepoint began the
    // transaction, in which case they are committed).
    void release();

private:
    Db& conn_;
    QString name_;
    bool began_transaction_;
    bool released_ = false;
};
