#pragma once

#include "render/codes/code_symbol.h"
#include "render/report_heading.h"

#include <QImage>
#include <QString>

#include <optional>

// Symbol type names, compared exactly: "QR Code", "Code128", "Code39", "PDF417"; any other
// name makes a QR Code of min(width, height).
std::optional<CodeSymbol> make_code_symbol(const QString& data, const QString& barcode_type = QStringLiteral("QR Code"),
                                           int width = 120, int height = 80);

// The patient block's QR Code of the report's patient text in a box `size` units square.
// Every module is at least one canvas unit (about three dots at 300 dpi): a longer text keeps
// as many of its tests as fit and marks the rest "…"; one too long even then makes the code
// grow. Nothing when no symbol can be made.
std::optional<CodeSymbol> make_patient_qr_symbol(const ReportHeading& report, int size);

// The same symbols as images at one pixel per canvas unit; a null image when none can be made.
QImage generate_barcode(const QString& data, const QString& barcode_type = QStringLiteral("QR Code"), int width = 120,
                        int height = 80);
QImage generate_qr_image(const QString& data, int size = 120);
// Exactly width x height; "Code39" selects Code 39, any other class Code 128.
QImage generate_1d_barcode(const QString& data, int width = 150, int height = 40,
                           const QString& barcode_class = QStringLiteral("Code128"));
// Fits inside width x height; falls back to a Code 128 image of the box when PDF417 fails.
QImage generate_pdf417_image(const QString& data, int width = 120, int height = 40);
// The older name of generate_pdf417_image, kept for callers that still use it.
QImage generate_rmqr_image(const QString& data, int width = 120, int height = 40);
