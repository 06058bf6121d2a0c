#pragma once

#include "render/page_descriptor.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class QPainter;

// Raster scale of the page buffers: one canvas unit is 4 x 4 pixels (3176 x 4492 per page).
inline constexpr int _PDF_RENDER_SCALE = 4;

// Paints the page into a fresh white buffer at the raster scale and draws the buffer over
// `page_rect` (device pixels) of the printer or PDF painter.
void transfer_page(QPainter& device_painter, const QRectF& page_rect, const PageDescriptor& page,
                   const QVariantMap& layout_options);

// Writes the pages to an A4 portrait PDF, one full-page image per page, and returns the path.
// Throws DataError when the file cannot be written.
QString export_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options, const QString& output_path);
