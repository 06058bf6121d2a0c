/*
 * Renders each page to an image and places that image on an A4 PDF page. One painter stays open on
 * the writer for the whole document, while transfer_page uses a second, short-lived one per page
 * buffer.
 */
#include "render/pdf_export.h"

#include "core/errors.h"
#include "render/page_painter.h"
#include "render/render_helpers.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

void transfer_page(QPainter& device_painter, const QRectF& page_rect, const PageDescriptor& page,
                   const QVariantMap& layout_options)
{
    QImage buffer(A4_WIDTH * _PDF_RENDER_SCALE, A4_HEIGHT * _PDF_RENDER_SCALE, QImage::Format_RGB32);
    buffer.fill(QColor(QStringLiteral("#FFFFFF")));
    {
        // The inner scope ends this painter before the buffer is read below.
        QPainter painter(&buffer);
        apply_pdf_render_hints(painter);
        painter.scale(_PDF_RENDER_SCALE, _PDF_RENDER_SCALE);
        _render_page_content(painter, page, layout_options);
    }
    device_painter.drawImage(QRectF(0, 0, page_rect.width(), page_rect.height()), buffer, QRectF(buffer.rect()));
}

QString export_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options, const QString& output_path)
{
    QPdfWriter writer(output_path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Corvun"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw DataError(QStringLiteral("Cannot write the PDF file \"%1\".").arg(output_path));
    }
    apply_pdf_render_hints(painter);
    // The writer's size depends on the page layout, so this must follow setPageLayout.
    const QRectF page_rect(0, 0, writer.width(), writer.height());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The writer already starts on its first page; a call for page 0 would leave a blank one
        // in front.
        if (i > 0) writer.newPage();
        transfer_page(painter, page_rect, pages.at(i), layout_options);
    }
    painter.end();
    return output_path;
}
