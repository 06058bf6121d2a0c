#pragma once

#include "data/record.h"

#include <QString>

// The text a report's symbol carries for a content kind: "Sample ID" (and any unknown kind),
// "Patient ID", "Report ID", "Custom Text".
QString get_barcode_content(const Record& report, const QString& content_type = QStringLiteral("Sample ID"));

// The several-line patient summary a QR Code carries; "No Data" when nothing is known.
QString build_patient_qr_data(const Record& report);
