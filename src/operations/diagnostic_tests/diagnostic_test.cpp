#include "operations/diagnostic_tests/diagnostic_test.h"

DiagnosticTest diagnostic_test_from_record(const Record& record)
{
    DiagnosticTest test;
    test.id = record.value(QStringLiteral("id")).toLongLong();
    const QVariant category_id = record.value(QStringLiteral("category_id"));
    if (!category_id.isNull()) test.category_id = category_id.toLongLong();
    test.category_name = record.value(QStringLiteral("category_name")).toString();
    test.name = record.value(QStringLiteral("name")).toString();
    test.price = record.value(QStringLiteral("price")).toDouble();
    const QVariant report_type = record.value(QStringLiteral("report_type"));
    if (!report_type.isNull()) test.report_type = report_type.toString();
    const QVariant report_config = record.value(QStringLiteral("report_config"));
    if (!report_config.isNull()) test.report_config = report_config.toString();
    test.parameter_count = record.value(QStringLiteral("parameter_count")).toLongLong();
    return test;
}

QList<DiagnosticTest> diagnostic_tests_from_records(const Records& records)
{
    QList<DiagnosticTest> tests;
    tests.reserve(records.size());
    for (const Record& record : records) tests << diagnostic_test_from_record(record);
    return tests;
}

TestSave test_save_from_payload(const QVariantMap& payload)
{
    TestSave save;
    save.test = diagnostic_test_from_record(payload.value(QStringLiteral("test")).toMap());
    for (const QVariant& parameter : payload.value(QStringLiteral("parameters")).toList())
        save.parameters << parameter.toMap();
    return save;
}

Record diagnostic_test_to_record(const DiagnosticTest& test)
{
    return {{QStringLiteral("category_id"), test.category_id ? QVariant(*test.category_id) : QVariant()},
            {QStringLiteral("name"), test.name},
            {QStringLiteral("price"), test.price},
            {QStringLiteral("report_type"), test.report_type},
            {QStringLiteral("report_config"), test.report_config}};
}

TestParameter test_parameter_from_record(const Record& record)
{
    return {
        .name = record.value(QStringLiteral("parameter_name")).toString(),
        .reference_low = record.value(QStringLiteral("reference_low")).toString(),
        .unit = record.value(QStringLiteral("unit")).toString(),
        .group = record.value(QStringLiteral("parameter_group")).toString(),
        .display_order = record.value(QStringLiteral("display_order")).toLongLong(),
    };
}
