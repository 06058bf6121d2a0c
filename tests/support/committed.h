#pragma once

#include "data/transaction.h"

#include <exception>

// The write a test makes on a repository by itself, standing where a service's method would:
// `create_doctor(committed(conn), ...)` commits at the end of that statement, and a statement
// that throws leaves the database as it was.
class CommittedWrite {
public:
    explicit CommittedWrite(Db& conn) : write_(conn), unwinding_(std::uncaught_exceptions()) {}
    ~CommittedWrite() noexcept(false)
    {
        if (std::uncaught_exceptions() == unwinding_) write_.complete();
    }
    CommittedWrite(const CommittedWrite&) = delete;
    CommittedWrite& operator=(const CommittedWrite&) = delete;

    operator const Transaction&() const { return write_; }

private:
    Transaction write_;
    int unwinding_;
};

inline CommittedWrite committed(Db& conn) { return CommittedWrite(conn); }
