#include "render/page/page_buffer.h"

#include "render/page/page_painter.h"
#include "render/render_helpers.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <new>

namespace {

constexpr int kPageWidth = A4_WIDTH * _PDF_RENDER_SCALE;
constexpr int kPageHeight = A4_HEIGHT * _PDF_RENDER_SCALE;
// Each painting of a band lays the whole page out again, so fewer bands spend less time
// (sixteen took three times a single painting's); six keep a band's buffer small.
constexpr int kBandHeight = (kPageHeight + PageBandRasterizer::kBands - 1) / PageBandRasterizer::kBands;

// Packs the 32-bit pixels into 3-byte samples in the same memory: a row's samples never
// reach past the pixels still to be read. Each pixel is stored as four bytes, the fourth a
// spare that the next sample written overwrites.
void pack_in_place(QImage& band, int rows)
{
    uchar* bytes = band.bits();
    const qsizetype line = band.bytesPerLine();
    for (int y = 0; y < rows; ++y) {
        const uchar* source = bytes + y * line;
        uchar* target = bytes + qsizetype(y) * kPageWidth * 3;
        for (int x = 0; x < kPageWidth; ++x) {
            // 0xAARRGGBB becomes the bytes R, G, B and one spare.
            const QRgb pixel = qFromUnaligned<QRgb>(source + 4 * x);
            qToLittleEndian<quint32>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16),
                                     target + 3 * x);
        }
    }
}

}  // namespace

PageBandRasterizer::PageBandRasterizer() : band_(kPageWidth, kBandHeight, QImage::Format_RGB32)
{
    // A null image would paint nothing and give blank pages.
    if (band_.isNull()) throw std::bad_alloc();
}

int PageBandRasterizer::page_width() { return kPageWidth; }
int PageBandRasterizer::page_height() { return kPageHeight; }
qsizetype PageBandRasterizer::buffer_bytes() { return qsizetype(4) * kPageWidth * kBandHeight; }

QByteArrayView PageBandRasterizer::paint_band(const PageDescriptor& page, const QVariantMap& layout_options, int band)
{
    const int top = band * kBandHeight;
    const int rows = std::clamp(kPageHeight - top, 0, kBandHeight);
    band_.fill(QColor(QStringLiteral("#FFFFFF")));
    QPainter painter(&band_);
    apply_pdf_render_hints(painter);
    // Whole-pixel shifts keep every pixel as the painting of the whole page gives it.
    painter.translate(0, -top);
    painter.setClipRect(QRect(0, top, kPageWidth, kBandHeight));
    painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
    _render_page_content(painter, page, layout_options);
    painter.end();
    pack_in_place(band_, rows);
    return {band_.constBits(), qsizetype(rows) * kPageWidth * 3};
}
