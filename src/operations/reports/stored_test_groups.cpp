#include "operations/reports/stored_test_groups.h"

#include "data/connection.h"

Records stored_test_groups(Db& conn, qint64 report_id)
{
    const Records rows =
        conn.query(QStringLiteral("SELECT * FROM report_parameters WHERE report_id = ? ORDER BY id"), {report_id});
    Records groups;
    for (const Record& row : rows) {
        const QVariant test_id = row.value(QStringLiteral("test_id"));
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const Record& g) { return g.value(QStringLiteral("test_id")) == test_id; });
        if (group == groups.end()) {
            groups.append({{QStringLiteral("test_id"), test_id},
                           {QStringLiteral("test_name"), row.value(QStringLiteral("test_name"))},
                           {QStringLiteral("params"), QVariantList()}});
            group = groups.end() - 1;
        }
        QVariantList params = group->value(QStringLiteral("params")).toList();
        params.append(row);
        group->insert(QStringLiteral("params"), params);
    }
    return groups;
}
