/*
 * Fills a ReportHeader from one report row, column by column. A missing text column reads as empty
 * text and a missing reference as none, so a row that lacks some of the columns still converts.
 */
#include "operations/reports/report_header.h"

namespace {

// Differs from entry_reference in keeping zero: 0 stays 0 here, while null and empty text give
// none.
std::optional<qint64> reference(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) return std::nullopt;
    return value.toLongLong();
}

}  // namespace

ReportHeader report_header_from_record(const Record& row)
{
    const auto text = [&row](const char* key) { return row.value(QLatin1String(key)).toString(); };
    ReportHeader header;
    header.id = row.value(QStringLiteral("id")).toLongLong();
    header.patient_id = reference(row.value(QStringLiteral("patient_id")));
    header.test_id = reference(row.value(QStringLiteral("test_id")));
    header.report_date = text("report_date");
    header.result_text = text("result_text");
    header.result_value = text("result_value");
    header.referral_doctor_id = reference(row.value(QStringLiteral("referral_doctor_id")));
    header.created_by = reference(row.value(QStringLiteral("created_by")));
    header.created_at = text("created_at");
    header.file_path = text("file_path");
    // The test is whether the column is there, not whether it is filled: an empty patient_title
    // stays empty and does not fall back to title.
    header.patient_title = row.contains(QStringLiteral("patient_title")) ? text("patient_title") : text("title");
    header.first_name = text("first_name");
    header.last_name = text("last_name");
    header.patient_phone = text("patient_phone");
    header.test_name = text("test_name");
    header.doctor_title = text("doctor_title");
    header.doctor_name = text("doctor_name");
    header.clinic_name = text("clinic_name");
    // Taken as text and not as a number, so a label such as "S-007" keeps its letters and zeros.
    header.sample_label = text("sample_id");
    header.collection_date = text("collection_date");
    header.collected_by = text("collected_by");
    header.center_name = text("center_name");
    return header;
}
