#pragma once

#include "render/report_heading.h"

#include <QRectF>
#include <QVariantMap>

#include <optional>

class QPainter;

namespace PageRenderer {

// The patient information block: the report's fields in the template's layout, with an
// optional QR Code or barcode. With `is_measuring` nothing is painted and the same height is
// worked out. Returns the block height, never less than the rectangle's; a missing report
// draws the "PATIENT INFO" placeholder.
double render_patient_info(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                           const std::optional<ReportHeading>& report, bool is_measuring = false);

// The height render_patient_info needs for a block `width` wide (at least 100).
double measure_patient_info(const QVariantMap& settings, const std::optional<ReportHeading>& report, double width);

}  // namespace PageRenderer
