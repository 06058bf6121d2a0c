#pragma once

#include "render/page/page_descriptor.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>

class QPainter;
struct UploadHint;

// One section as a paint drew it: its rectangle in canvas units (a body section's as tall as it
// turned out), its type and its settings.
struct DrawnSection {
    QRectF rect;
    QString type;
    QVariantMap settings;
};

// What the interactive page view adds to the shared page painting; output paints pass none.
struct PageViewMarks {
    const UploadHint* upload_hint = nullptr;
    // Filled with every section drawn, header and footer first, then the body from the top.
    QList<DrawnSection>* drawn = nullptr;
    // Painted after the body and before the watermark and the page number, which lie over it.
    std::function<void(QPainter&)> under_overlays;
};

// Paints one finished page onto a painter whose coordinates are the 794 x 1123 canvas: bands,
// body sections between the page margins, the watermark and "Page n of m". Draws no page
// background; placeholders only for sections paginated in design mode.
void _render_page_content(QPainter& painter, const PageDescriptor& page_data, const QVariantMap& layout_options,
                          const PageViewMarks* marks = nullptr);
