#pragma once

#include "render/page/page_descriptor.h"

#include <QImage>
#include <QVariantMap>

// Raster scale of the page buffers: one canvas unit is 4 x 4 pixels (3176 x 4492 per page).
inline constexpr int _PDF_RENDER_SCALE = 4;

// Paints pages at the raster scale into a page buffer of packed RGB samples, 3 bytes a pixel,
// as the PDF image stores them. The page is painted band by band on a small 32-bit buffer, the
// format a screen paints in, so each pixel is the one a screen paints at this resolution. One
// rasteriser belongs to one thread and serves page after page.
class PageRasterizer {
public:
    // Throws std::bad_alloc when there is no memory for the buffers.
    PageRasterizer();

    // The page on white, in Format_RGB888; valid until the next call.
    const QImage& paint(const PageDescriptor& page, const QVariantMap& layout_options);

    // The memory one rasteriser holds.
    static qsizetype buffer_bytes();

private:
    QImage page_;
    QImage band_;
};
