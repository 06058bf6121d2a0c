#include "operations/reports/report_heading_record.h"

#include "render/settings_values.h"

#include <initializer_list>

namespace {

// The first of the columns the row holds, as text; nothing when it holds none.
std::optional<QString> first_stored(const Record& row, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QVariant value = row.value(QLatin1String(key));
        if (!is_absent(value)) return value_text(value);
    }
    return std::nullopt;
}

// The first of the columns the row holds as a text that is not empty: the queries give some
// columns twice, under two names, and older rows only one of them.
QString first_filled(const Record& row, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (QString text = value_text(row.value(QLatin1String(key))); !text.isEmpty()) return text;
    }
    return {};
}

QString text_of(const Record& row, const char* key) { return value_text(row.value(QLatin1String(key))); }

}  // namespace

ReportHeading report_heading_from_record(const Record& row)
{
    return {
        .report_id = first_stored(row, {"report_id", "id"}),
        .patient_id = first_stored(row, {"patient_id"}),
        .patient_title = text_of(row, "patient_title"),
        .first_name = text_of(row, "first_name"),
        .last_name = text_of(row, "last_name"),
        .whole_name = text_of(row, "patient_name"),
        .age = text_of(row, "age"),
        .gender = first_stored(row, {"gender"}),
        .dob = first_filled(row, {"dob", "patient_dob"}),
        .phone = first_filled(row, {"phone", "patient_phone"}),
        .email = first_filled(row, {"email", "patient_email"}),
        .sample_id = first_stored(row, {"sample_id"}),
        .report_date = text_of(row, "report_date"),
        .collection_date = first_filled(row, {"collection_date", "sample_collection_date"}),
        .collected_by = first_filled(row, {"collected_by", "collector_name", "sample_collector_name"}),
        .center_name = first_filled(row, {"center_name", "collection_center"}),
        .test_name = text_of(row, "test_name"),
        .doctor_title = text_of(row, "doctor_title"),
        .doctor_name = text_of(row, "doctor_name"),
        .clinic_name = text_of(row, "clinic_name"),
        .lab_name = text_of(row, "lab_name"),
        .custom_barcode_text = first_stored(row, {"custom_barcode_text"}),
        .remarks = text_of(row, "result_text"),
    };
}

std::optional<ReportHeading> report_heading_unless_empty(const Record& row)
{
    if (row.isEmpty()) return std::nullopt;
    return report_heading_from_record(row);
}
