/*
 * Folds the flat parameter rows of a report into one record per test, in a single pass that
 * searches the groups made so far.
 */
#include "operations/reports/stored_test_groups.h"

#include "data/repositories/report_parameters.h"

#include <algorithm>

Records stored_test_groups(Db& conn, qint64 report_id)
{
    const Records rows = list_stored_report_parameters(conn, report_id);
    Records groups;
    for (const Record& row : rows) {
        const QVariant test_id = row.value(QStringLiteral("test_id"));
        // Rows of one test need not be adjacent: tests 5, 7, 5 give two groups, the first with two
        // rows.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Record& g) { return g.value(QStringLiteral("test_id")) == test_id; });
        if (group == groups.end()) {
            groups.append({{QStringLiteral("test_id"), test_id},
                           {QStringLiteral("test_name"), row.value(QStringLiteral("test_name"))},
                           {QStringLiteral("params"), QVariantList()}});
            // The append may move the list's storage, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        QVariantList params = group->value(QStringLiteral("params")).toList();
        params.append(row);
        group->insert(QStringLiteral("params"), params);
    }
    return groups;
}
