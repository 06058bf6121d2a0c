#pragma once

#include "render/page/page_descriptor.h"

#include <QByteArrayView>
#include <QImage>
#include <QVariantMap>

// Raster scale of the page buffers: one canvas unit is 4 x 4 pixels (3176 x 4492 per page).
inline constexpr int _PDF_RENDER_SCALE = 4;

// Paints pages at the raster scale one horizontal band at a time into packed RGB samples,
// 3 bytes a pixel, as the PDF image stores them. A band is painted on a 32-bit buffer, the
// format a screen paints in, so each pixel is the one a screen paints at this resolution; the
// bands of a page may be painted by different rasterisers. One rasteriser belongs to one thread.
class PageBandRasterizer {
public:
    static constexpr int kBands = 6;

    // Throws std::bad_alloc when there is no memory for the buffer.
    PageBandRasterizer();

    // The band's rows of the page on white, top to bottom; valid until the next call.
    QByteArrayView paint_band(const PageDescriptor& page, const QVariantMap& layout_options, int band);

    static int page_width();
    static int page_height();
    // The memory one rasteriser holds.
    static qsizetype buffer_bytes();

private:
    QImage band_;
};
