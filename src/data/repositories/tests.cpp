/*
 * Stores and reads the test catalogue: categories, the tests in them and the parameters of each
 * test. Reads take a connection, while writes take a transaction and use its connection, so a test
 * and its parameters can be saved together. Values are bound by position, which makes the order of
 * the shared column and value lists part of every statement that uses them. Test updates touch
 * just the given columns, whereas parameter updates rewrite the whole set.
 */
#include "data/repositories/tests.h"
#include "data/transaction.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/input_map.h"
#include "data/money.h"
#include "data/partial_update.h"

namespace {

// The columns of a test, in insert order, with the value a create gives an absent key.
const ColumnDefaults kTestColumns = {
    {QStringLiteral("category_id"), {}},
    {QStringLiteral("name"), {}},
    {QStringLiteral("price"), 0},
    {QStringLiteral("report_type"), QStringLiteral("reference_range")},
    {QStringLiteral("report_config"), QStringLiteral("{}")},
};

// Gives the six editable values in the order in which both the INSERT and the UPDATE of
// test_parameters list their columns; a change of order here must be made in both. The callers add
// the id themselves, the create in front and the update at the end. An absent name becomes null,
// which the table refuses.
QVariantList parameter_values(const Record& data)
{
    const QString empty = QStringLiteral("");
    return {value_or(data, QStringLiteral("parameter_name"), {}),
            value_or(data, QStringLiteral("reference_low"), empty),
            value_or(data, QStringLiteral("reference_high"), empty),
            value_or(data, QStringLiteral("unit"), empty),
            value_or(data, QStringLiteral("display_order"), 0),
            value_or(data, QStringLiteral("parameter_group"), empty)};
}

// A price that is given must be a finite number within the largest amount; a negative one is
// allowed. Refused before anything is written.
void require_price(const Record& data)
{
    // An absent key passes, because a create then stores 0 and an update leaves the price alone. A
    // key that is present with null is a different case and is refused.
    const auto price = data.constFind(QStringLiteral("price"));
    if (price == data.constEnd()) return;
    if (price->isNull()) throw DataError(QStringLiteral("Price must be a number."));
    require_bounded_number(*price, QStringLiteral("Price"));
}

// Every test with its category's name and its number of parameters; `where` narrows the tests.
QString tests_with_counts_sql(const QString& where)
{
    // The left joins keep tests that have no category or no parameters. COUNT(p.id) skips nulls,
    // so a test without parameters counts 0, where COUNT(*) would count its one joined row as 1.
    // The filter lands directly before GROUP BY, so a non-empty `where` must end with a space.
    return QStringLiteral(
               "SELECT t.*, c.name AS category_name, COUNT(p.id) AS parameter_count "
               "FROM diagnostic_tests t "
               "LEFT JOIN test_categories c ON c.id = t.category_id "
               "LEFT JOIN test_parameters p ON p.test_id = t.id %1"
               "GROUP BY t.id ORDER BY t.id")
        .arg(where);
}

// Starts with a space because it is appended straight after a finished WHERE clause. The id makes
// the order definite when group and display order are equal.
const QString kParameterOrder = QStringLiteral(" ORDER BY parameter_group, display_order, id");

}  // namespace

Records list_categories(Db& conn) { return conn.query(QStringLiteral("SELECT * FROM test_categories ORDER BY name")); }

std::optional<Record> get_category(Db& conn, qint64 category_id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM test_categories WHERE id = ?"), {category_id});
}

qint64 create_category(const Transaction& write, const QVariant& name, const QVariant& description)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("INSERT INTO test_categories (name, description) VALUES (?, ?)"), {name, description});
    // Must be read on the same connection directly after the INSERT, since another insert would
    // replace it.
    return conn.last_insert_id();
}

// Writes both columns each time, so a caller changing one must pass the stored value of the other
// as well.
bool update_category(const Transaction& write, qint64 category_id, const QVariant& name, const QVariant& description)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("UPDATE test_categories SET name = ?, description = ? WHERE id = ?"),
                        {name, description, category_id})
           > 0;
}

bool delete_category(const Transaction& write, qint64 category_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM test_categories WHERE id = ?"), {category_id}) > 0;
}

Records list_tests(Db& conn)
{
    // No row cap: every picker offers the whole catalogue, tests added last included.
    return conn.query(tests_with_counts_sql({}));
}

Records get_tests_by_ids(Db& conn, const QList<qint64>& test_ids)
{
    if (test_ids.isEmpty()) return {};
    // The marks are counted from the reduced list, which is also the one bound, so their numbers
    // agree even when the caller repeats an id.
    const QVariantList ids = distinct_ids(test_ids);
    return conn.query(tests_with_counts_sql(QStringLiteral("WHERE t.id IN (%1) ").arg(placeholders(ids.size()))), ids);
}

bool test_exists(Db& conn, qint64 test_id)
{
    // A found row yields the value 1 and no row yields an invalid variant, so validity alone
    // answers the question.
    return conn.scalar(QStringLiteral("SELECT 1 FROM diagnostic_tests WHERE id = ?"), {test_id}).isValid();
}

std::optional<Record> get_test(Db& conn, qint64 test_id)
{
    std::optional<Record> test = conn.query_one(QStringLiteral("SELECT t.*, c.name AS category_name "
                                                               "FROM diagnostic_tests t "
                                                               "LEFT JOIN test_categories c ON c.id = t.category_id "
                                                               "WHERE t.id = ?"),
                                                {test_id});
    // An unknown id ends here, before the parameters are queried.
    if (!test) return test;
    QVariantList parameters;
    // The key is set even when the test has no parameters; it then holds an empty list, so callers
    // need not check for its presence.
    for (const Record& parameter : list_test_parameters(conn, test_id)) parameters.append(parameter);
    test->insert(QStringLiteral("parameters"), parameters);
    return test;
}

qint64 create_test(const Transaction& write, const Record& data)
{
    Db& conn = write.connection();
    require_price(data);
    // The marks are filled by position from kTestColumns. A new column needs the same place in
    // that list and in this text, plus one more mark.
    conn.execute(QStringLiteral("INSERT INTO diagnostic_tests (category_id, name, price, report_type, report_config) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 values_or_defaults(data, kTestColumns));
    return conn.last_insert_id();
}

bool update_test(const Transaction& write, qint64 test_id, const Record& data)
{
    Db& conn = write.connection();
    // Checked before the update is assembled, so a refused price leaves the other given columns
    // unwritten too.
    require_price(data);
    PartialUpdate update(QStringLiteral("diagnostic_tests"));
    update.set_given(data, kTestColumns);
    return update.run(conn, test_id);
}

bool delete_test(const Transaction& write, qint64 test_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM diagnostic_tests WHERE id = ?"), {test_id}) > 0;
}

Records list_test_parameters(Db& conn, qint64 test_id)
{
    return conn.query(QStringLiteral("SELECT * FROM test_parameters WHERE test_id = ?") + kParameterOrder, {test_id});
}

// The order ignores test_id, so rows of different tests can be mixed: if test 1 has group B and
// test 2 has group A, the row of test 2 comes first. Callers that need them per test must sort
// them out by the test_id of each row.
Records list_parameters_of_tests(Db& conn, const QList<qint64>& test_ids)
{
    if (test_ids.isEmpty()) return {};
    const QVariantList ids = distinct_ids(test_ids);
    return conn.query(
        QStringLiteral("SELECT * FROM test_parameters WHERE test_id IN (%1)").arg(placeholders(ids.size()))
            + kParameterOrder,
        ids);
}

qint64 create_test_parameter(const Transaction& write, qint64 test_id, const Record& data)
{
    Db& conn = write.connection();
    // The test's id fills the first of the seven marks, ahead of the six values.
    QVariantList params{test_id};
    params.append(parameter_values(data));
    conn.execute(QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, "
                                "unit, display_order, parameter_group) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 params);
    return conn.last_insert_id();
}

// This is a full rewrite, not a partial one: passing just `unit` would also set display_order to
// 0, clear the other texts and hand the table a null name. Callers should pass all six keys.
bool update_test_parameter(const Transaction& write, qint64 param_id, const Record& data)
{
    Db& conn = write.connection();
    QVariantList params = parameter_values(data);
    // Goes last because the WHERE clause holds the seventh mark.
    params.append(param_id);
    return conn.execute(
               QStringLiteral("UPDATE test_parameters SET parameter_name = ?, reference_low = ?, reference_high = ?, "
                              "unit = ?, display_order = ?, parameter_group = ? WHERE id = ?"),
               params)
           > 0;
}

bool delete_test_parameter(const Transaction& write, qint64 param_id)
{
    Db& conn = write.connection();
    return conn.execute(QStringLiteral("DELETE FROM test_parameters WHERE id = ?"), {param_id}) > 0;
}

// Reports no count, so a test that had no parameters looks the same to the caller as one whose
// parameters were removed.
void delete_all_test_parameters(const Transaction& write, qint64 test_id)
{
    Db& conn = write.connection();
    conn.execute(QStringLiteral("DELETE FROM test_parameters WHERE test_id = ?"), {test_id});
}
