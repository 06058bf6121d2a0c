#pragma once

#include "render/page/page_buffer.h"
#include "render/page/page_descriptor.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class QPainter;

// Paints the page into a fresh white buffer at the raster scale and draws the buffer over
// `page_rect` (device pixels) of a printer painter.
void transfer_page(QPainter& device_painter, const QRectF& page_rect, const PageDescriptor& page,
                   const QVariantMap& layout_options);

// Writes the pages to an A4 portrait PDF, one full-page lossless image per page, and returns
// the path. Pages are painted and compressed on worker threads, with at most as many page
// buffers alive as there are cores, and never more than eight. Throws DataError when the file
// cannot be written; an error raised while painting a page reaches the caller and leaves an
// existing file of that name as it was.
QString export_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                          const QString& output_path);
