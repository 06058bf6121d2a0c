/*
 * Turns rows of the billing queries into typed values, looking each column up by name. A missing
 * or null column becomes an empty string or 0 without an error, so the keys here must match the
 * queries' column names exactly.
 */
#include "operations/receipts/billable.h"

// Trimming matters when the title or last name is empty: no title with "Ann" and "Lee" first gives
// " Ann Lee".
QString BillablePatient::full_name() const
{
    return (title + QLatin1Char(' ') + first_name + QLatin1Char(' ') + last_name).trimmed();
}

BillablePatient billable_patient_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .title = record.value(QStringLiteral("title")).toString(),
        .first_name = record.value(QStringLiteral("first_name")).toString(),
        .last_name = record.value(QStringLiteral("last_name")).toString(),
        .phone = record.value(QStringLiteral("phone")).toString(),
        .last_report_date = record.value(QStringLiteral("last_report_date")).toString(),
        .report_count = record.value(QStringLiteral("report_count")).toInt(),
        .receipted_count = record.value(QStringLiteral("receipted_count")).toInt(),
    };
}

// The key is the singular test_name, though here it holds the joined names; in
// billable_test_from_record the same key holds one test's name.
BillableReport billable_report_from_record(const Record& record)
{
    return {
        .report_id = record.value(QStringLiteral("report_id")).toLongLong(),
        .report_date = record.value(QStringLiteral("report_date")).toString(),
        .test_names = record.value(QStringLiteral("test_name")).toString(),
        .total_price = record.value(QStringLiteral("total_price")).toDouble(),
    };
}

BillableTest billable_test_from_record(const Record& record)
{
    return {
        .report_id = record.value(QStringLiteral("report_id")).toLongLong(),
        .test_id = record.value(QStringLiteral("test_id")).toLongLong(),
        .test_name = record.value(QStringLiteral("test_name")).toString(),
        .price = record.value(QStringLiteral("price")).toDouble(),
    };
}
