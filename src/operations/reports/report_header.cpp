#include "operations/reports/report_header.h"

namespace {

std::optional<qint64> reference(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty()) return std::nullopt;
    return value.toLongLong();
}

QVariant stored(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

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
    header.patient_title = row.contains(QStringLiteral("patient_title")) ? text("patient_title") : text("title");
    header.first_name = text("first_name");
    header.last_name = text("last_name");
    header.patient_phone = text("patient_phone");
    header.test_name = text("test_name");
    header.doctor_title = text("doctor_title");
    header.doctor_name = text("doctor_name");
    header.clinic_name = text("clinic_name");
    header.sample_label = text("sample_id");
    header.collection_date = text("collection_date");
    header.collected_by = text("collected_by");
    header.center_name = text("center_name");
    return header;
}

Record report_header_to_record(const ReportHeader& header)
{
    return {
        {QStringLiteral("id"), header.id},
        {QStringLiteral("patient_id"), stored(header.patient_id)},
        {QStringLiteral("test_id"), stored(header.test_id)},
        {QStringLiteral("report_date"), header.report_date},
        {QStringLiteral("result_text"), header.result_text},
        {QStringLiteral("result_value"), header.result_value},
        {QStringLiteral("referral_doctor_id"), stored(header.referral_doctor_id)},
        {QStringLiteral("created_by"), stored(header.created_by)},
        {QStringLiteral("created_at"), header.created_at},
        {QStringLiteral("file_path"), header.file_path},
        {QStringLiteral("patient_title"), header.patient_title},
        {QStringLiteral("first_name"), header.first_name},
        {QStringLiteral("last_name"), header.last_name},
        {QStringLiteral("patient_phone"), header.patient_phone},
        {QStringLiteral("test_name"), header.test_name},
        {QStringLiteral("doctor_title"), header.doctor_title},
        {QStringLiteral("doctor_name"), header.doctor_name},
        {QStringLiteral("clinic_name"), header.clinic_name},
        {QStringLiteral("sample_id"), header.sample_label},
        {QStringLiteral("collection_date"), header.collection_date},
        {QStringLiteral("collected_by"), header.collected_by},
        {QStringLiteral("center_name"), header.center_name},
    };
}
