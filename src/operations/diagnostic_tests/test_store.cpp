#include "operations/diagnostic_tests/test_store.h"

#include "core/errors.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// The rows stand in the order of the numbers they carry, those that tie in the order given: the
// form numbers its rows by place, from 0, while rows as read carry their stored numbers and come
// ordered by group. A kept row keeps its stored number while that still follows the row before
// it (a tie it was stored with included); any other row takes the number after, so an untouched
// save writes back the numbers it read and an edited one keeps the order given.
void keep_stored_numbers(QList<TestParameterRow>& rows, const QHash<qint64, qint64>& stored_numbers)
{
    std::stable_sort(rows.begin(), rows.end(), [](const TestParameterRow& a, const TestParameterRow& b) {
        return a.display_order < b.display_order;
    });
    std::optional<qint64> previous;
    bool previous_kept = false;
    for (TestParameterRow& row : rows) {
        const auto stored = stored_numbers.constFind(row.id);
        const bool kept = stored != stored_numbers.constEnd()
                          && (!previous || *stored > *previous || (previous_kept && *stored == *previous));
        row.display_order = kept ? *stored : (previous ? *previous + 1 : 0);
        previous = row.display_order;
        previous_kept = kept;
    }
}

// The parameters the form hands back with the id they were loaded with keep that id (and
// whatever refers to it); the others are new, and stored ones the form no longer holds go.
// They are numbered in the order of the numbers they carry.
void replace_parameters(const Transaction& write, qint64 test_id, QList<TestParameterRow> rows)
{
    QHash<qint64, qint64> stored;
    for (const TestParameterRow& parameter : stored_test_parameters(write.connection(), test_id))
        stored.insert(parameter.id, parameter.display_order);
    QSet<qint64> kept;
    for (TestParameterRow& row : rows) {
        if (!stored.contains(row.id) || kept.contains(row.id)) row.id = 0;
        if (row.id != 0) kept.insert(row.id);
    }
    keep_stored_numbers(rows, stored);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!kept.contains(it.key())) delete_test_parameter(write, it.key());
    }
    for (const TestParameterRow& row : rows) {
        if (row.id != 0) {
            update_test_parameter(write, row.id, test_parameter_row_to_record(row));
        } else {
            create_test_parameter(write, test_id, test_parameter_row_to_record(row));
        }
    }
}

}  // namespace

TestUsage test_usage(Db& conn, qint64 test_id)
{
    TestUsage usage;
    usage.samples = count_samples_of_test(conn, test_id);
    usage.reports = count_reports_of_test(conn, test_id);
    return usage;
}

QList<TestParameterRow> stored_test_parameters(Db& conn, qint64 test_id)
{
    QList<TestParameterRow> rows;
    for (const Record& row : list_test_parameters(conn, test_id)) rows << test_parameter_row_from_record(row);
    return rows;
}

qint64 store_test(const Transaction& write, const TestSave& save, qint64 test_id)
{
    const Record test = diagnostic_test_to_record(save.test);
    if (test_id != 0) {
        if (!test_exists(write.connection(), test_id))
            throw DataError(QStringLiteral("This test was not found. It may have been deleted."));
        update_test(write, test_id, test);
        replace_parameters(write, test_id, save.parameters);
        return test_id;
    }
    test_id = create_test(write, test);
    for (const TestParameterRow& parameter : save.parameters)
        create_test_parameter(write, test_id, test_parameter_row_to_record(parameter));
    return test_id;
}
