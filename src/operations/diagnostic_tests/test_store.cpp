#include "operations/diagnostic_tests/test_store.h"

#include "core/errors.h"
#include "data/repositories/reports.h"
#include "data/repositories/samples.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

const QString kDisplayOrder = QStringLiteral("display_order");

// The form numbers the rows it hands back by their place, from 0, while the catalogue's own
// tests count from 1. A kept row keeps its stored number while that still follows the row
// before it (a tie it was stored with included); any other row takes the number after, so an
// untouched save writes back the numbers it read and an edited one keeps the order given.
void keep_stored_numbers(QList<std::pair<qint64, Record>>& rows, const QHash<qint64, qint64>& stored_numbers)
{
    std::optional<qint64> previous;
    bool previous_kept = false;
    for (auto& [id, data] : rows) {
        const auto stored = stored_numbers.constFind(id);
        const bool kept = stored != stored_numbers.constEnd()
                          && (!previous || *stored > *previous || (previous_kept && *stored == *previous));
        const qint64 number = kept ? *stored : (previous ? *previous + 1 : 0);
        data.insert(kDisplayOrder, number);
        previous = number;
        previous_kept = kept;
    }
}

// The parameters the form hands back with the id they were loaded with keep that id (and
// whatever refers to it); the others are new, and stored ones the form no longer holds go.
// They are numbered in the order given.
void replace_parameters(const Transaction& write, qint64 test_id, const QVariantList& parameters)
{
    Db& conn = write.connection();
    QHash<qint64, qint64> stored;
    for (const Record& parameter : list_test_parameters(conn, test_id)) {
        stored.insert(parameter.value(QStringLiteral("id")).toLongLong(), parameter.value(kDisplayOrder).toLongLong());
    }
    QSet<qint64> kept;
    QList<std::pair<qint64, Record>> rows;
    for (const QVariant& parameter : parameters) {
        Record data = parameter.toMap();
        qint64 id = data.take(QStringLiteral("id")).toLongLong();
        if (!stored.contains(id) || kept.contains(id)) id = 0;
        if (id != 0) kept.insert(id);
        rows.append({id, data});
    }
    keep_stored_numbers(rows, stored);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!kept.contains(it.key())) delete_test_parameter(write, it.key());
    }
    for (const auto& [id, data] : rows) {
        if (id != 0) {
            update_test_parameter(write, id, data);
        } else {
            create_test_parameter(write, test_id, data);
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

qint64 store_test_payload(const Transaction& write, const QVariantMap& payload, const QVariant& record_id)
{
    const Record test = payload.value(QStringLiteral("test")).toMap();
    const QVariantList parameters = payload.value(QStringLiteral("parameters")).toList();
    qint64 test_id = record_id.toLongLong();
    if (test_id != 0) {
        if (!test_exists(write.connection(), test_id))
            throw DataError(QStringLiteral("This test was not found. It may have been deleted."));
        update_test(write, test_id, test);
        replace_parameters(write, test_id, parameters);
        return test_id;
    }
    test_id = create_test(write, test);
    for (const QVariant& parameter : parameters) {
        Record data = parameter.toMap();
        data.remove(QStringLiteral("id"));
        create_test_parameter(write, test_id, data);
    }
    return test_id;
}
