/*
 * Converts tests and their parameter rows between database records, the form's draft and the
 * records a save writes. Ids stay out of the written records, so whoever stores one passes the id
 * beside it.
 */
#include "operations/diagnostic_tests/diagnostic_test.h"

DiagnosticTest diagnostic_test_from_record(const Record& record)
{
    DiagnosticTest test;
    test.id = record.value(QStringLiteral("id")).toLongLong();
    const QVariant category_id = record.value(QStringLiteral("category_id"));
    // Null is tested before converting, because toLongLong() would turn it into 0, which would
    // pass for a category's id.
    if (!category_id.isNull()) test.category_id = category_id.toLongLong();
    test.category_name = record.value(QStringLiteral("category_name")).toString();
    test.name = record.value(QStringLiteral("name")).toString();
    test.price = record.value(QStringLiteral("price")).toDouble();
    const QVariant report_type = record.value(QStringLiteral("report_type"));
    // A null or absent column leaves the struct's default standing: "reference_range" here, "{}"
    // for the design below.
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

namespace {

// Keeps three cases apart: an absent column gives an empty text, as in a row built afresh, a
// stored NULL gives nullopt, and anything else gives its text. The iterator lookup is what tells
// absent from NULL.
std::optional<QString> nullable_text(const Record& record, const QString& column)
{
    const auto found = record.constFind(column);
    if (found == record.constEnd()) return QString();
    if (found->isNull()) return std::nullopt;
    return found->toString();
}

// Undoes nullable_text on the way back: nullopt becomes a null QVariant, so a unit read as NULL is
// not saved as an empty text.
QVariant nullable_value(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

}  // namespace

TestParameterRow test_parameter_row_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .parameter_name = record.value(QStringLiteral("parameter_name")).toString(),
        .reference_low = nullable_text(record, QStringLiteral("reference_low")),
        .reference_high = nullable_text(record, QStringLiteral("reference_high")),
        .unit = nullable_text(record, QStringLiteral("unit")),
        .parameter_group = nullable_text(record, QStringLiteral("parameter_group")),
        .display_order = record.value(QStringLiteral("display_order")).toLongLong(),
    };
}

Record test_parameter_row_to_record(const TestParameterRow& row)
{
    return {{QStringLiteral("parameter_name"), row.parameter_name},
            {QStringLiteral("reference_low"), nullable_value(row.reference_low)},
            {QStringLiteral("reference_high"), nullable_value(row.reference_high)},
            {QStringLiteral("unit"), nullable_value(row.unit)},
            {QStringLiteral("parameter_group"), nullable_value(row.parameter_group)},
            {QStringLiteral("display_order"), row.display_order}};
}

// The id, category_name and parameter_count keep their defaults, since diagnostic_test_to_record
// writes none of them. The id of an edited test therefore has to reach store_test as its own
// argument.
TestSave test_save_from_draft(const TestDraft& draft)
{
    TestSave save;
    save.test.category_id = draft.category_id;
    save.test.name = draft.name;
    save.test.price = draft.price.value_or(0.0);
    save.test.report_type = draft.report_type;
    save.test.report_config = draft.report_config;
    save.parameters = draft.parameters;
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
