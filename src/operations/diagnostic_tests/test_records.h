#pragma once

#include "data/record.h"

#include <QList>

class Db;

// The test catalogue as the test pickers and the report's result section read it.

// Every test of the catalogue.
Records test_records(Db& conn);
// The tests of the ids, in the catalogue's order.
Records test_records_of(Db& conn, const QList<qint64>& test_ids);
// The parameter rows of the tests.
Records parameter_records_of_tests(Db& conn, const QList<qint64>& test_ids);
