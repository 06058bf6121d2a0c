#pragma once

#include "render/page/page_descriptor.h"

#include <QVariantMap>

class QImage;

// Raster scale of the page buffers: one canvas unit is 4 x 4 pixels (3176 x 4492 per page).
inline constexpr int _PDF_RENDER_SCALE = 4;

// A new, unfilled page buffer: the canvas at the raster scale in Format_RGB32. Throws
// std::bad_alloc when there is no memory for it.
QImage make_page_buffer();

// Fills the buffer with white and paints the page on it at the raster scale with the PDF
// render hints. A buffer can be painted again and again for one page after another.
void paint_page_buffer(QImage& buffer, const PageDescriptor& page, const QVariantMap& layout_options);
