#pragma once

#include <QRectF>
#include <QVariantMap>

class QPainter;

namespace PageRenderer {

// The report's remarks (`notes_text`, rich text) in a tinted box as tall as the text needs.
// Empty notes draw nothing and return 0, or the designer placeholder (with `_design_mode`)
// and the rectangle's height. Returns the height used.
double render_notes(QPainter& painter, const QRectF& rect, const QVariantMap& settings);

}  // namespace PageRenderer
