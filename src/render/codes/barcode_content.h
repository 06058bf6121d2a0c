#pragma once

#include "render/report_heading.h"

#include <QString>
#include <QStringList>

// What a report's codes can carry, read from its heading once: the text a barcode of each content
// kind holds, and the patient summary a QR Code holds.
struct ReportCodeContent {
    // A stored value as text, "N/A" (custom text: "BARCODE") when none is stored; the patient
    // id falls back to the report's.
    QString sample_id;
    QString patient_id;
    QString report_id;
    QString custom_text;
    // The summary's lines before the tests, the tests ("CBC, Lipid Profile"; empty for none)
    // and the lines after them.
    QStringList lines_before_tests;
    QString tests;
    QStringList lines_after_tests;

    static ReportCodeContent of_report(const ReportHeading& report);

    // For a content kind: "Sample ID" (and any unknown kind), "Patient ID", "Report ID",
    // "Custom Text".
    QString barcode_text(const QString& content_type) const;
    // The several-line summary; "No Data" when nothing is known.
    QString patient_summary() const;
};

QString get_barcode_content(const ReportHeading& report, const QString& content_type = QStringLiteral("Sample ID"));
QString build_patient_qr_data(const ReportHeading& report);
