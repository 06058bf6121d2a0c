#include "render/codes/barcode_content.h"

#include "render/patient_age.h"
#include "render/settings_values.h"

#include <initializer_list>

namespace {

// The first of `keys` that the report holds with a non-null value, as text.
QString first_stored(const Record& report, std::initializer_list<const char*> keys, const QString& fallback)
{
    for (const char* key : keys) {
        const QVariant value = report.value(QString::fromLatin1(key));
        if (!is_absent(value)) {
            return value_text(value);
        }
    }
    return fallback;
}

// Present: not null, not an empty text and not the number 0.
bool is_present(const QVariant& value)
{
    if (is_absent(value)) {
        return false;
    }
    if (value.typeId() == QMetaType::QString) {
        return !value.toString().isEmpty();
    }
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    return !numeric || number != 0.0;
}

QString present_text(const Record& report, const char* key)
{
    const QVariant value = report.value(QString::fromLatin1(key));
    return is_present(value) ? value_text(value) : QString();
}

QStringList summary_head(const Record& report)
{
    QStringList lines;
    QStringList name;
    for (const char* key : {"patient_title", "first_name", "last_name"}) {
        const QString part = present_text(report, key);
        if (!part.isEmpty()) {
            name << part;
        }
    }
    if (!name.isEmpty()) {
        lines << QStringLiteral("Patient: ") + name.join(QLatin1Char(' '));
    }
    const QVariant gender = report.value(QStringLiteral("gender"));
    if (infant_age_text(report) || is_present(report.value(QStringLiteral("age"))) || is_present(gender)) {
        lines << QStringLiteral("Age/Gender: ") + printed_age(report) + QLatin1Char('/') + value_text(gender);
    }
    const QString sample_id = present_text(report, "sample_id");
    if (!sample_id.isEmpty() && sample_id != QLatin1String("N/A")) {
        lines << QStringLiteral("Sample ID: ") + sample_id;
    }
    QString phone = present_text(report, "patient_phone");
    if (phone.isEmpty()) {
        phone = present_text(report, "phone");
    }
    if (!phone.isEmpty()) {
        lines << QStringLiteral("Phone: ") + phone;
    }
    return lines;
}

QStringList summary_tail(const Record& report)
{
    QStringList lines;
    if (const QString date = present_text(report, "report_date"); !date.isEmpty()) {
        lines << QStringLiteral("Date: ") + date;
    }
    const QString doctor = present_text(report, "doctor_name");
    if (!doctor.isEmpty() && doctor != QLatin1String("N/A")) {
        lines << QStringLiteral("Doctor: ") + doctor;
    }
    return lines;
}

}  // namespace

ReportCodeContent ReportCodeContent::of_report(const Record& report)
{
    return {
        .sample_id = first_stored(report, {"sample_id"}, QStringLiteral("N/A")),
        .patient_id = first_stored(report, {"patient_id", "id"}, QStringLiteral("N/A")),
        .report_id = first_stored(report, {"report_id", "id"}, QStringLiteral("N/A")),
        .custom_text = first_stored(report, {"custom_barcode_text"}, QStringLiteral("BARCODE")),
        .lines_before_tests = summary_head(report),
        .tests = present_text(report, "test_name"),
        .lines_after_tests = summary_tail(report),
    };
}

QString ReportCodeContent::barcode_text(const QString& content_type) const
{
    if (content_type == QLatin1String("Patient ID")) return patient_id;
    if (content_type == QLatin1String("Report ID")) return report_id;
    if (content_type == QLatin1String("Custom Text")) return custom_text;
    return sample_id;
}

QString ReportCodeContent::patient_summary() const
{
    QStringList lines = lines_before_tests;
    if (!tests.isEmpty()) lines << QStringLiteral("Test: ") + tests;
    lines << lines_after_tests;
    return lines.isEmpty() ? QStringLiteral("No Data") : lines.join(QLatin1Char('\n'));
}

QString get_barcode_content(const Record& report, const QString& content_type)
{
    return ReportCodeContent::of_report(report).barcode_text(content_type);
}

QString build_patient_qr_data(const Record& report) { return ReportCodeContent::of_report(report).patient_summary(); }
