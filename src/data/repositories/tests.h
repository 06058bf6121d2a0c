#pragma once

#include "data/record.h"

#include <QList>
#include <QVariant>
#include <optional>

class Db;
class Transaction;

// The test catalogue: categories, tests and their parameters. Nothing here commits; the caller
// groups a test and its parameters into one transaction and ends it. A write of one row by id is
// false when no row has that id (an update also when it is given no value).

Records list_categories(Db& conn);
std::optional<Record> get_category(Db& conn, qint64 category_id);
qint64 create_category(const Transaction& write, const QVariant& name, const QVariant& description);
bool update_category(const Transaction& write, qint64 category_id, const QVariant& name, const QVariant& description);
// The category's tests stay, without a category.
bool delete_category(const Transaction& write, qint64 category_id);

// The whole catalogue by id, each test with category_name and parameter_count.
Records list_tests(Db& conn);
// The test with category_name and `parameters` (list_test_parameters order).
std::optional<Record> get_test(Db& conn, qint64 test_id);
bool test_exists(Db& conn, qint64 test_id);
// The tests with those ids, each once, by id, with category_name and parameter_count as
// list_tests gives them; an id of no test is left out.
Records get_tests_by_ids(Db& conn, const QList<qint64>& test_ids);
// `data` keys: category_id (null), name (required by the table), price (0), report_type
// ("reference_range"), report_config ("{}", stored as the text passed). A create gives an absent
// key that default; an update writes only the keys passed and keeps the other stored values.
qint64 create_test(const Transaction& write, const Record& data);
bool update_test(const Transaction& write, qint64 test_id, const Record& data);
// Refused by the database while a report names the test as its first test.
bool delete_test(const Transaction& write, qint64 test_id);

// By parameter_group, display_order, id.
Records list_test_parameters(Db& conn, qint64 test_id);
// The parameters of all those tests, in the same order.
Records list_parameters_of_tests(Db& conn, const QList<qint64>& test_ids);
// `data` keys: parameter_name (required by the table), reference_low, reference_high, unit,
// parameter_group (empty text), display_order (0). An update writes all six.
qint64 create_test_parameter(const Transaction& write, qint64 test_id, const Record& data);
bool update_test_parameter(const Transaction& write, qint64 param_id, const Record& data);
bool delete_test_parameter(const Transaction& write, qint64 param_id);
void delete_all_test_parameters(const Transaction& write, qint64 test_id);
