#include "render/page/page_buffer.h"

#include "render/page/page_painter.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <new>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr int kPageWidth = A4_WIDTH * _PDF_RENDER_SCALE;
constexpr int kPageHeight = A4_HEIGHT * _PDF_RENDER_SCALE;
// Each painting of a band lays the whole page out again, so fewer bands spend less time
// (sixteen took three times a single painting's); six keep a band's buffer small.
constexpr int kBandHeight = (kPageHeight + PageBandRasterizer::kBands - 1) / PageBandRasterizer::kBands;

// Packs a row's 32-bit pixels into 3-byte samples at `target`, which never lies past
// `source`: each pixel is stored as four bytes, the fourth a spare that the next sample
// written overwrites.
void pack_row(const uchar* source, uchar* target)
{
    for (int x = 0; x < kPageWidth; ++x) {
        // 0xAARRGGBB becomes the bytes R, G, B and one spare.
        const QRgb pixel = qFromUnaligned<QRgb>(source + 4 * x);
        qToLittleEndian<quint32>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16), target + 3 * x);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same with one byte shuffle per four pixels, three times as fast: their sixteen bytes
// are read before twelve samples and four spares are written.
__attribute__((target("ssse3"))) void pack_row_ssse3(const uchar* source, uchar* target)
{
    static_assert(kPageWidth % 4 == 0, "rows are packed four pixels at a time");
    const __m128i samples = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    for (int x = 0; x < kPageWidth; x += 4, source += 16, target += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_shuffle_epi8(pixels, samples));
    }
}
#endif

using RowPacker = void (*)(const uchar*, uchar*);

RowPacker fastest_row_packer()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("ssse3")) return pack_row_ssse3;
#endif
    return pack_row;
}

// Packs the rows in the same memory: a row's samples never reach past the pixels still to be
// read, the spares of the last one staying inside the buffer.
void pack_in_place(QImage& band, int rows)
{
    static const RowPacker pack = fastest_row_packer();
    uchar* bytes = band.bits();
    const qsizetype line = band.bytesPerLine();
    for (int y = 0; y < rows; ++y) pack(bytes + y * line, bytes + qsizetype(y) * kPageWidth * 3);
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
    band_.fill(QColor(PRINT_PAPER));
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
