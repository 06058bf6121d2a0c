#pragma once

#include "data/record.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

class QPainter;

namespace PageRenderer {

// One chunk of one test group's result table, from the top-left of `rect` and as wide as it:
// the title band (with `show_title` and a group name), the interpretation line (first chunk
// only), the column header (with `show_header`; descriptive and titration tables have none of
// their own), then the rows in the layout of the group's report design type. Stripes count
// from `row_start_idx`, so a group split over pages keeps one alternation. Returns the height
// used, every band and the spacing after the last row included.
double render_content_rows(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                           const Records& rows, bool show_header = true,
                           const QString& group_name = QString(), int row_start_idx = 0,
                           bool show_title = true);

}  // namespace PageRenderer
