#pragma once

#include "data/record.h"

#include <QList>
#include <QVariant>
#include <optional>

class Db;

// The test catalogue and its categories as the pages show and edit them.

// Every test of the catalogue.
Records test_records(Db& conn);
std::optional<Record> test_record(Db& conn, qint64 test_id);
bool test_record_exists(Db& conn, qint64 test_id);
// The tests of the ids, in the catalogue's order.
Records test_records_of(Db& conn, const QList<qint64>& test_ids);
// The parameter rows of one test.
Records test_parameter_records(Db& conn, qint64 test_id);
// The parameter rows of the tests.
Records parameter_records_of_tests(Db& conn, const QList<qint64>& test_ids);
// Commits; false when no test has that id.
bool delete_test_record(Db& conn, qint64 test_id);
// Every category.
Records category_records(Db& conn);
// Writes without committing; the id of the new row.
qint64 create_category_record(Db& conn, const QVariant& name, const QVariant& description);
