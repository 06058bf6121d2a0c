/*
 * Builds a result row by going through records: the parameter is turned into one, the needed keys
 * are picked, and a ResultRow is read back.
 */
#include "operations/reports/titration_result.h"

ResultRow titration_result_row(const ResultRow& parameter_row, const QString& value, const QVariant& test_id,
                               const QString& test_name)
{
    const Record parameter = parameter_row.to_record();
    // The default covers a missing key only, so a stored null passes through.
    const auto stored = [&parameter](const QString& key) { return parameter.value(key, QString()); };
    const QString range = QStringLiteral("reference_range");
    return ResultRow::from_record({
        {QStringLiteral("parameter_name"), stored(QStringLiteral("parameter_name"))},
        {QStringLiteral("result_value"), value},
        {range, parameter.contains(range) ? parameter.value(range) : stored(QStringLiteral("reference_low"))},
        {QStringLiteral("unit"), stored(QStringLiteral("unit"))},
        {QStringLiteral("parameter_group"), stored(QStringLiteral("parameter_group"))},
        {QStringLiteral("test_id"), test_id},
        {QStringLiteral("test_name"), test_name},
    });
}
