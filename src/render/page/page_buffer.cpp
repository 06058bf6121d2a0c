#include "render/page/page_buffer.h"

#include "render/page/page_painter.h"
#include "render/render_helpers.h"

#include <QImage>
#include <QPainter>

#include <new>

QImage make_page_buffer()
{
    QImage buffer(A4_WIDTH * _PDF_RENDER_SCALE, A4_HEIGHT * _PDF_RENDER_SCALE, QImage::Format_RGB32);
    // A null image would paint nothing and give blank pages.
    if (buffer.isNull()) throw std::bad_alloc();
    return buffer;
}

void paint_page_buffer(QImage& buffer, const PageDescriptor& page, const QVariantMap& layout_options)
{
    buffer.fill(QColor(QStringLiteral("#FFFFFF")));
    QPainter painter(&buffer);
    apply_pdf_render_hints(painter);
    painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
    _render_page_content(painter, page, layout_options);
}
