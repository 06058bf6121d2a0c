/*
 * Copies a result row's columns by name into a ResultLine; a column that is missing or null
 * becomes an empty string.
 */
#include "operations/reports/report_summary.h"

ResultLine result_line_from_record(const Record& row)
{
    return {.test_name = row.value(QStringLiteral("test_name")).toString(),
            .parameter_group = row.value(QStringLiteral("parameter_group")).toString(),
            .parameter_name = row.value(QStringLiteral("parameter_name")).toString(),
            .result_value = row.value(QStringLiteral("result_value")).toString(),
            .reference_range = row.value(QStringLiteral("reference_range")).toString()};
}
