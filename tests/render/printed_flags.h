#pragma once

#include "render/canvas_probe.h"
#include "render/render_helpers.h"
#include "support/pdf_read_back.h"

#include <QImage>
#include <QRect>

// `units` of the 794-wide report canvas in pixels of a page image.
inline int px(const QImage& page, double units) { return static_cast<int>(units * page.width() / A4_WIDTH); }

// The result rows printed with the abnormal background, on every page of a report read back.
inline int flagged_rows(const PdfReadBack& read)
{
    int flagged = 0;
    for (const QString& path : read.page_images) {
        const QImage page(path);
        flagged += static_cast<int>(bands(page, QRect(px(page, 37), 0, 1, page.height()), [](const QColor& c) {
                                        return same_color(c, QColor(QStringLiteral("#FFEBEE")), 3);
                                    }).size());
    }
    return flagged;
}
