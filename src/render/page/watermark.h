#pragma once

#include <QRectF>
#include <QVariantMap>

class QPainter;

namespace PageRenderer {

// One line of large faint text rising diagonally through the centre of `page_rect`, painted
// last over the page. Reads `watermark_enabled`/`enabled`, `watermark_text`/`text`,
// `watermark_opacity`/`opacity` (a fraction up to 1, else a percentage) and
// `watermark_color`/`color`.
void render_watermark(QPainter& painter, const QRectF& page_rect, const QVariantMap& settings);

}  // namespace PageRenderer
