#include "render/codes/barcode_content.h"

#include "render/patient_age.h"

namespace {

// Only a value that is not stored gives the fallback; a stored empty text stays empty.
QString stored_or(const std::optional<QString>& stored, const QString& fallback) { return stored.value_or(fallback); }

// A stored age of the number 0 tells no age.
bool age_is_known(const QString& age)
{
    bool numeric = false;
    const double years = age.toDouble(&numeric);
    // "0" and "0.0" are unknown, while a text that is no number, such as "5 months", counts as
    // known.
    return !age.isEmpty() && (!numeric || years != 0.0);
}

QStringList summary_head(const ReportHeading& report)
{
    QStringList lines;
    QStringList name;
    for (const QString* part : {&report.patient_title, &report.first_name, &report.last_name}) {
        if (!part->isEmpty()) {
            name << *part;
        }
    }
    if (!name.isEmpty()) {
        lines << QStringLiteral("Patient: ") + name.join(QLatin1Char(' '));
    }
    const QString gender = report.gender.value_or(QString());
    // Any one of the three is enough for the line, and the slash is written even when the gender
    // is empty.
    if (infant_age_text(report) || age_is_known(report.age) || !gender.isEmpty()) {
        lines << QStringLiteral("Age/Gender: ") + printed_age(report) + QLatin1Char('/') + gender;
    }
    const QString sample_id = report.sample_id.value_or(QString());
    // A stored "N/A" is treated as missing here, though barcode_text would return it.
    if (!sample_id.isEmpty() && sample_id != QLatin1String("N/A")) {
        lines << QStringLiteral("Sample ID: ") + sample_id;
    }
    if (!report.phone.isEmpty()) {
        lines << QStringLiteral("Phone: ") + report.phone;
    }
    return lines;
}

QStringList summary_tail(const ReportHeading& report)
{
    QStringList lines;
    if (!report.report_date.isEmpty()) {
        lines << QStringLiteral("Date: ") + report.report_date;
    }
    if (!report.doctor_name.isEmpty() && report.doctor_name != QLatin1String("N/A")) {
        lines << QStringLiteral("Doctor: ") + report.doctor_name;
    }
    return lines;
}

}  // namespace

ReportCodeContent ReportCodeContent::of_report(const ReportHeading& report)
{
    const QString not_available = QStringLiteral("N/A");
    return {
        .sample_id = stored_or(report.sample_id, not_available),
        .patient_id = stored_or(report.patient_id ? report.patient_id : report.report_id, not_available),
        .report_id = stored_or(report.report_id, not_available),
        .custom_text = stored_or(report.custom_barcode_text, QStringLiteral("BARCODE")),
        .lines_before_tests = summary_head(report),
        .tests = report.test_name,
        .lines_after_tests = summary_tail(report),
    };
}

QString ReportCodeContent::barcode_text(const QString& content_type) const
{
    // Kinds are compared exactly, so "patient id" falls through to the sample id.
    if (content_type == QLatin1String("Patient ID")) return patient_id;
    if (content_type == QLatin1String("Report ID")) return report_id;
    if (content_type == QLatin1String("Custom Text")) return custom_text;
    return sample_id;
}

QString ReportCodeContent::patient_summary() const
{
    // Works on a copy, so the content can be asked again. With a name, "CBC" and a date, the lines
    // are Patient, Test, Date.
    QStringList lines = lines_before_tests;
    if (!tests.isEmpty()) lines << QStringLiteral("Test: ") + tests;
    lines << lines_after_tests;
    return lines.isEmpty() ? QStringLiteral("No Data") : lines.join(QLatin1Char('\n'));
}

QString get_barcode_content(const ReportHeading& report, const QString& content_type)
{
    return ReportCodeContent::of_report(report).barcode_text(content_type);
}

QString build_patient_qr_data(const ReportHeading& report)
{
    return ReportCodeContent::of_report(report).patient_summary();
}
