#include "operations/diagnostic_tests/test_store.h"

#include "core/errors.h"
#include "data/connection.h"
#include "data/repositories/tests.h"

TestUsage test_usage(Db& conn, qint64 test_id)
{
    TestUsage usage;
    usage.samples =
        conn.scalar(QStringLiteral("SELECT COUNT(DISTINCT sample_id) FROM sample_tests WHERE test_id = ?"), {test_id})
            .toLongLong();
    usage.reports = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM reports WHERE test_id = ? "
                                               "OR id IN (SELECT report_id FROM report_tests WHERE test_id = ?)"),
                                {test_id, test_id})
                        .toLongLong();
    return usage;
}

bool test_exists(Db& conn, qint64 test_id)
{
    return conn.scalar(QStringLiteral("SELECT 1 FROM diagnostic_tests WHERE id = ?"), {test_id}).isValid();
}

qint64 store_test_payload(Db& conn, const QVariantMap& payload, const QVariant& record_id)
{
    const Record test = payload.value(QStringLiteral("test")).toMap();
    const QVariantList parameters = payload.value(QStringLiteral("parameters")).toList();
    qint64 test_id = record_id.toLongLong();
    if (test_id != 0) {
        if (!test_exists(conn, test_id))
            throw DataError(QStringLiteral("This test was not found. It may have been deleted."));
        update_test(conn, test_id, test);
        delete_all_test_parameters(conn, test_id);
    } else {
        test_id = create_test(conn, test);
    }
    for (const QVariant& parameter : parameters) create_test_parameter(conn, test_id, parameter.toMap());
    return test_id;
}
