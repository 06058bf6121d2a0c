#include "render/output/pdf_export.h"

#include "core/errors.h"
#include "render/output/bounded_workers.h"
#include "render/output/image_pages_pdf.h"
#include "render/output/rgb_deflater.h"
#include "render/page/page_buffer.h"

#include <QHash>
#include <QImage>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The page buffers of all workers together: three of 50 MiB keep a whole export near 200 MiB,
// however many pages it has (four came within a few MiB of 250 on long reports).
constexpr qsizetype kPageBufferBudget = 160 * 1024 * 1024;

DataError cannot_write(const QString& output_path)
{
    return DataError(QStringLiteral("Cannot write the PDF file \"%1\".").arg(output_path));
}

// Takes compressed pages in any order and writes them in page order, holding only those that
// finished before an earlier one.
class PageOrder {
public:
    explicit PageOrder(ImagePagesPdfWriter& writer) : writer_(writer) {}

    void hand_in(qsizetype index, DeflatedPageImage image)
    {
        const std::lock_guard lock(mutex_);
        waiting_.insert(index, std::move(image));
        for (auto next = waiting_.find(next_); next != waiting_.end(); next = waiting_.find(next_)) {
            writer_.add_page(*next);
            waiting_.erase(next);
            ++next_;
        }
    }

private:
    ImagePagesPdfWriter& writer_;
    std::mutex mutex_;
    QHash<qsizetype, DeflatedPageImage> waiting_;
    qsizetype next_ = 0;
};

}  // namespace

int page_workers_within(qsizetype budget_bytes)
{
    const qsizetype fitting = budget_bytes / PageRasterizer::buffer_bytes();
    return static_cast<int>(std::clamp<qsizetype>(fitting, 1, std::max(1, QThread::idealThreadCount())));
}

void write_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options, QIODevice& device)
{
    ImagePagesPdfWriter writer(device);
    PageOrder order(writer);
    run_on_bounded_workers(pages.size(), page_workers_within(kPageBufferBudget), [&]() -> IndexWork {
        auto rasterizer = std::make_shared<PageRasterizer>();
        auto deflater = std::make_shared<RgbDeflater>();
        return [&, rasterizer, deflater](qsizetype index) {
            const QImage& picture = rasterizer->paint(pages.at(index), layout_options);
            order.hand_in(index, {picture.width(), picture.height(), deflater->deflate(picture)});
        };
    });
    writer.finish();
}

QString export_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options,
                          const QString& output_path)
{
    QSaveFile file(output_path);
    if (!file.open(QIODevice::WriteOnly)) throw cannot_write(output_path);
    try {
        write_report_pdf(pages, layout_options, file);
    } catch (const std::runtime_error&) {
        // Only the device's own write errors; a painting error goes on as it is.
        if (file.error() != QFileDevice::NoError) throw cannot_write(output_path);
        throw;
    }
    if (!file.commit()) throw cannot_write(output_path);
    return output_path;
}
