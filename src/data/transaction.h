#pragma once

class Db;

// The one write scope around a user's action (a save, a delete, a quick add): every write made
// on the connection while it is open becomes durable together when complete() is reached, and
// the destructor rolls all of it back otherwise, an exception's unwinding included. What was
// pending before it opened is not part of the action: it is committed first, so a rollback takes
// back exactly the action's own writes. The transaction is opened as a write (BEGIN IMMEDIATE),
// so a save that reads before it writes waits for another connection's write instead of failing
// half-way. A Savepoint opened inside nests in it; a second Transaction must not.
//
// A repository's write takes the open scope instead of the connection, so that it cannot run
// outside one and never commits by itself: whoever opened the scope decides.
class Transaction {
public:
    explicit Transaction(Db& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits the action's writes; throws DatabaseError when the commit fails, and the
    // destructor then rolls them back.
    void complete();

    // The connection the scope is open on, for the statements run inside it.
    Db& connection() const { return conn_; }

private:
    Db& conn_;
    bool completed_ = false;
};
