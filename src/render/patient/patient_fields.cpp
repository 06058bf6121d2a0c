/*
 * Turns a report heading and the settings into the ordered label/value list that the patient block
 * draws. A table of standard fields drives the work: the order is settled first, then each key is
 * looked up, its show flag checked and its value formatted from the heading. The free fields come
 * last. "N/A" is both what a missing value becomes and what the empty test recognises, so both
 * sides must keep sharing one constant.
 */
#include "render/patient/patient_fields.h"

#include "render/patient_age.h"
#include "render/report_dates.h"
#include "render/settings_values.h"

#include <QStringList>

#include <array>

namespace {

struct StandardField {
    const char* key;
    const char* show_key;
    const char* label_key;
    const char* default_label;
};

// The row order is the default printing order. Each key also needs its own branch in field_value:
// a key without one falls through to the sample ID text there.
constexpr std::array<StandardField, 15> kStandardFields{{
    {"patient_name", "show_name", "label_name", "Patient"},
    {"age", "show_age", "label_age", "Age"},
    {"gender", "show_gender", "label_gender", "Gender"},
    {"doctor", "show_doctor", "label_doctor", "Doctor"},
    {"date", "show_date", "label_date", "Date"},
    {"sample_id", "show_sample_id", "label_sample_id", "Sample ID"},
    {"phone", "show_phone", "label_phone", "Phone"},
    {"email", "show_email", "label_email", "Email"},
    {"dob", "show_dob", "label_dob", "DOB"},
    {"clinic", "show_clinic", "label_clinic", "Hospital"},
    {"lab", "show_lab", "label_lab", "Lab"},
    {"test_name", "show_test_name", "label_test_name", "Test"},
    {"collection_date", "show_collection_date", "label_collection_date", "Collection Date"},
    {"collected_by", "show_collected_by", "label_collected_by", "Collected By"},
    {"center_name", "show_center_name", "label_center_name", "Center"},
}};

const QString kNotAvailable = QStringLiteral("N/A");

QString or_not_available(const QString& text) { return text.isEmpty() ? kNotAvailable : text; }

QString field_value(const QString& key, const ReportHeading& report, const QString& date_format)
{
    const auto date_of = [&](std::initializer_list<const QString*> days) {
        for (const QString* day : days) {
            if (!day->isEmpty()) return format_date(*day, date_format);
        }
        return kNotAvailable;
    };
    if (key == QLatin1String("patient_name")) {
        // trimmed() removes the outer blanks left by a missing title or last name. With all three
        // parts empty the result is "", not "N/A"; reads_empty accepts either.
        return (report.patient_title + QLatin1Char(' ') + report.first_name + QLatin1Char(' ') + report.last_name)
            .trimmed();
    }
    if (key == QLatin1String("doctor")) {
        // A stored "N/A" is caught as well, so that the title is not printed in front of it.
        if (report.doctor_name.isEmpty() || report.doctor_name == kNotAvailable) {
            return kNotAvailable;
        }
        return (report.doctor_title + QLatin1Char(' ') + report.doctor_name).trimmed();
    }
    if (key == QLatin1String("date")) {
        return date_of({&report.report_date});
    }
    if (key == QLatin1String("dob")) {
        return date_of({&report.dob});
    }
    if (key == QLatin1String("collection_date")) {
        // Without a collection date the report date is printed; "N/A" appears only when both are
        // empty.
        return date_of({&report.collection_date, &report.report_date});
    }
    if (key == QLatin1String("phone")) {
        return or_not_available(report.phone);
    }
    if (key == QLatin1String("email")) {
        return or_not_available(report.email);
    }
    if (key == QLatin1String("clinic")) {
        return or_not_available(report.clinic_name);
    }
    if (key == QLatin1String("lab")) {
        return or_not_available(report.lab_name);
    }
    if (key == QLatin1String("collected_by")) {
        return or_not_available(report.collected_by);
    }
    if (key == QLatin1String("center_name")) {
        return or_not_available(report.center_name.isEmpty() ? report.clinic_name : report.center_name);
    }
    if (key == QLatin1String("age")) {
        return or_not_available(printed_age(report));
    }
    if (key == QLatin1String("test_name")) {
        return or_not_available(report.test_name);
    }
    // gender and sample_id: the stored text, empty as stored.
    const std::optional<QString>& stored = key == QLatin1String("gender") ? report.gender : report.sample_id;
    return stored.value_or(kNotAvailable);
}

// Trimming serves the test only: " - " counts as empty, but when empty fields are kept it is
// printed as stored.
bool reads_empty(const QString& value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed == kNotAvailable || trimmed == QStringLiteral("\u2014")
           || trimmed == QLatin1String("-");
}

// The first key present decides, even when its value is false: with the first key false and the
// second true the result is false. The fallback counts only when no key is present.
bool bold_flag(const QVariantMap& settings, std::initializer_list<const char*> keys, bool fallback)
{
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        if (settings.contains(name)) {
            return is_truthy(settings.value(name));
        }
    }
    return fallback;
}

// Without a stored order the list starts empty and becomes the table's order. A stored order of
// age, doctor gives age, doctor, patient_name, gender, date and so on. Unknown keys stay in the
// list and are dropped later by assemble_patient_fields.
QStringList working_order(const QVariantMap& settings)
{
    QStringList order = settings.value(QStringLiteral("field_order")).toStringList();
    for (const StandardField& field : kStandardFields) {
        const QString key = QString::fromLatin1(field.key);
        if (!order.contains(key)) {
            order << key;
        }
    }
    return order;
}

const StandardField* standard_field(const QString& key)
{
    for (const StandardField& field : kStandardFields) {
        if (key == QLatin1String(field.key)) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

QList<PatientField> assemble_patient_fields(const QVariantMap& settings, const ReportHeading& report)
{
    const bool hide_empty = setting_flag(settings, QStringLiteral("hide_empty_fields"), false);
    const QString date_format = setting_text(settings, QStringLiteral("date_format"), QStringLiteral("DD-MM-YYYY"));
    QList<PatientField> fields;
    for (const QString& key : working_order(settings)) {
        const StandardField* field = standard_field(key);
        // The null test must come first, as show_key is read through the pointer. A field without
        // a show setting is not printed.
        if (!field || !setting_flag(settings, QString::fromLatin1(field->show_key), false)) {
            continue;
        }
        PatientField entry;
        entry.key = key;
        entry.value = field_value(key, report, date_format);
        if (hide_empty && reads_empty(entry.value)) {
            continue;
        }
        entry.label = setting_text(settings, QString::fromLatin1(field->label_key), QString());
        // A label set to "" also gets the default, so the settings cannot blank out a label.
        if (entry.label.isEmpty()) {
            entry.label = QString::fromLatin1(field->default_label);
        }
        // The name's other settings use the short form (show_name, label_name), so its bold
        // switches are accepted under either form, the long one first.
        if (key == QLatin1String("patient_name")) {
            entry.label_bold = bold_flag(settings, {"label_bold_patient_name", "label_bold_name"}, false);
            entry.value_bold = bold_flag(settings, {"value_bold_patient_name", "value_bold_name"}, true);
        } else {
            entry.label_bold = setting_flag(settings, QStringLiteral("label_bold_") + key, false);
            entry.value_bold = setting_flag(settings, QStringLiteral("value_bold_") + key, true);
        }
        fields << entry;
    }
    for (int n = 1; n <= 3; ++n) {
        const QString prefix = QStringLiteral("flex_field_%1_").arg(n);
        const QString label = setting_text(settings, prefix + QStringLiteral("label"), QString());
        const QString value = setting_text(settings, prefix + QStringLiteral("value"), QString());
        // A free field needs a label. Its value may be empty: it then prints as a dash, unless
        // empty fields are hidden.
        if (label.isEmpty() || (hide_empty && reads_empty(value))) {
            continue;
        }
        fields << PatientField{label, value.isEmpty() ? QStringLiteral("\u2014") : value,
                               QStringLiteral("flex_%1").arg(n), false, true};
    }
    return fields;
}
