#pragma once

#include <functional>

class Db;
class Transaction;

// Runs `write` and commits it with secure deletion on, then truncates the write-ahead log, so
// the values it overwrites linger neither in the file's free cells nor in the log. Restores the
// connection's own secure_delete setting afterwards. False, with what was pending rolled back,
// when the write or its commit failed; false, doing nothing, inside an open transaction (its
// commit is not this call's to make).
bool commit_erasing_overwritten(Db& conn, const std::function<void(const Transaction&)>& write);
