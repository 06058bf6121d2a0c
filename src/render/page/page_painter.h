#pragma once

#include "render/page/page_descriptor.h"

#include <QVariantMap>

class QPainter;

// Paints one finished page onto a painter whose coordinates are the 794 x 1123 canvas: bands,
// body sections between the page margins, the watermark and "Page n of m". Draws no
// placeholders and no page background.
void _render_page_content(QPainter& painter, const PageDescriptor& page_data, const QVariantMap& layout_options);
