#include "render/page_buffer.h"

#include "render/page_painter.h"
#include "render/render_helpers.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr int kBufferWidth = A4_WIDTH * _PDF_RENDER_SCALE;
constexpr int kBufferHeight = A4_HEIGHT * _PDF_RENDER_SCALE;
constexpr qsizetype kBytesPerLine = qsizetype{kBufferWidth} * 4;

#ifdef Q_OS_LINUX
// Several threads filling fresh 57 MB buffers at once spend most of that time in page faults;
// in huge pages there are 500 times fewer of them.
constexpr size_t kHugePage = size_t{2} << 20;

uchar* allocate_pixels()
{
    const size_t size = (kBytesPerLine * kBufferHeight + kHugePage - 1) / kHugePage * kHugePage;
    void* pixels = std::aligned_alloc(kHugePage, size);
    if (pixels) madvise(pixels, size, MADV_HUGEPAGE);
    return static_cast<uchar*>(pixels);
}
#else
uchar* allocate_pixels()
{
    return static_cast<uchar*>(std::malloc(kBytesPerLine * kBufferHeight));
}
#endif

}  // namespace

QImage make_page_buffer()
{
    uchar* const pixels = allocate_pixels();
    // A null image would paint nothing and give blank pages.
    if (!pixels) throw std::bad_alloc();
    return QImage(pixels, kBufferWidth, kBufferHeight, kBytesPerLine, QImage::Format_RGB32, std::free, pixels);
}

void paint_page_buffer(QImage& buffer, const PageDescriptor& page, const QVariantMap& layout_options)
{
    buffer.fill(QColor(QStringLiteral("#FFFFFF")));
    QPainter painter(&buffer);
    apply_pdf_render_hints(painter);
    painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
    _render_page_content(painter, page, layout_options);
}
