#include "render/page/page_buffer.h"

#include "render/page/page_painter.h"
#include "render/render_helpers.h"

#include <QPainter>

#include <new>

namespace {

constexpr int kPageWidth = A4_WIDTH * _PDF_RENDER_SCALE;
constexpr int kPageHeight = A4_HEIGHT * _PDF_RENDER_SCALE;
// Six bands: each painting of the page is clipped to one band, which costs less than a 32-bit
// buffer for the whole page would take in memory. Every band lays the whole page out again,
// so fewer bands spend less time (sixteen took three times a single painting's).
constexpr int kBands = 6;
constexpr int kBandHeight = (kPageHeight + kBands - 1) / kBands;

QImage checked(QImage image)
{
    // A null image would paint nothing and give blank pages.
    if (image.isNull()) throw std::bad_alloc();
    return image;
}

void pack_rows(const QImage& band, int rows, QImage& page, int first_row)
{
    for (int y = 0; y < rows; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        uchar* target = page.scanLine(first_row + y);
        for (int x = 0; x < kPageWidth; ++x) {
            target[3 * x] = static_cast<uchar>(qRed(source[x]));
            target[3 * x + 1] = static_cast<uchar>(qGreen(source[x]));
            target[3 * x + 2] = static_cast<uchar>(qBlue(source[x]));
        }
    }
}

}  // namespace

PageRasterizer::PageRasterizer()
    : page_(checked(QImage(kPageWidth, kPageHeight, QImage::Format_RGB888))),
      band_(checked(QImage(kPageWidth, kBandHeight, QImage::Format_RGB32)))
{}

qsizetype PageRasterizer::buffer_bytes() { return qsizetype(kPageWidth) * (3 * kPageHeight + 4 * kBandHeight); }

const QImage& PageRasterizer::paint(const PageDescriptor& page, const QVariantMap& layout_options)
{
    const QColor white(QStringLiteral("#FFFFFF"));
    for (int top = 0; top < kPageHeight; top += kBandHeight) {
        band_.fill(white);
        QPainter painter(&band_);
        apply_pdf_render_hints(painter);
        // Whole-pixel shifts keep every pixel as the painting of the whole page gives it.
        painter.translate(0, -top);
        painter.setClipRect(QRect(0, top, kPageWidth, kBandHeight));
        painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
        _render_page_content(painter, page, layout_options);
        painter.end();
        pack_rows(band_, std::min(kBandHeight, kPageHeight - top), page_, top);
    }
    return page_;
}
