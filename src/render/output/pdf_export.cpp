#include "render/output/pdf_export.h"

#include "core/errors.h"
#include "render/output/bounded_workers.h"
#include "render/output/image_pages_pdf.h"
#include "render/output/rgb_deflater.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Each page buffer takes 57 MB; this many at once keep an export under 600 MiB.
constexpr int kMaxPageBuffers = 8;

DataError cannot_write(const QString& output_path)
{
    return DataError(QStringLiteral("Cannot write the PDF file \"%1\".").arg(output_path));
}

}  // namespace

void transfer_page(QPainter& device_painter, const QRectF& page_rect, const PageDescriptor& page,
                   const QVariantMap& layout_options)
{
    QImage buffer = make_page_buffer();
    paint_page_buffer(buffer, page, layout_options);
    device_painter.drawImage(QRectF(0, 0, page_rect.width(), page_rect.height()), buffer, QRectF(buffer.rect()));
}

QString export_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                          const QString& output_path)
{
    QSaveFile file(output_path);
    if (!file.open(QIODevice::WriteOnly)) throw cannot_write(output_path);
    QList<DeflatedPageImage> images(pages.size());
    DeflatedPageImage* const page_images = images.data();
    run_on_bounded_workers(pages.size(), std::min(QThread::idealThreadCount(), kMaxPageBuffers), [&]() -> IndexWork {
        auto buffer = std::make_shared<QImage>(make_page_buffer());
        auto deflater = std::make_shared<RgbDeflater>();
        return [&, buffer, deflater](qsizetype index) {
            paint_page_buffer(*buffer, pages.at(index), layout_options);
            page_images[index] = {buffer->width(), buffer->height(), deflater->deflate(*buffer)};
        };
    });
    write_image_pages_pdf(images, file);
    if (!file.commit()) throw cannot_write(output_path);
    return output_path;
}
