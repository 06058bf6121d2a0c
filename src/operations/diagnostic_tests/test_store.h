#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QList>
#include <QtGlobal>

class Db;
class Transaction;

// How many stored samples and reports name a test (as their test or one of their tests).
struct TestUsage {
    qint64 samples = 0;
    qint64 reports = 0;
    bool any() const { return samples > 0 || reports > 0; }
};

TestUsage test_usage(Db& conn, qint64 test_id);

// The test's parameter rows as stored, in list_test_parameters order.
QList<TestParameterRow> stored_test_parameters(Db& conn, qint64 test_id);

// Writes a test save on `conn` without committing: a new test for a `test_id` of 0, otherwise that test with its parameter rows replaced: a parameter
// carrying the `id` of one of the test's stored rows rewrites that row, keeping its id and, while
// the rows stand in their stored order, its stored display_order; the others are numbered on from
// the row before them. The rows stand in the order of the display_order they carry, ties in the
// order given, so rows saved back as read keep their numbers. Returns the test's id. Throws DataError when the
// edited test no longer exists; the caller rolls back on any error, so a save stays whole or
// leaves nothing.
qint64 store_test(const Transaction& write, const TestSave& save, qint64 test_id);
