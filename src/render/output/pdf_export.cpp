#include "render/output/pdf_export.h"

#include "core/errors.h"
#include "render/output/bounded_workers.h"
#include "render/output/deflate_stream_join.h"
#include "render/output/image_pages_pdf.h"
#include "render/output/rgb_deflater.h"
#include "render/page/page_buffer.h"

#include <QHash>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <mutex>

namespace {

// What the workers hold together: a whole export then stays under 250 MiB however many pages
// it has.
constexpr qsizetype kWorkersBudget = 160 * 1024 * 1024;
// What a worker holds besides its band buffer: the compressor's tables, its scratch and what
// the allocator keeps for the thread (about 12 MiB a worker in all, measured).
constexpr qsizetype kCompressionSpace = 3 * 1024 * 1024;
constexpr int kBands = PageBandRasterizer::kBands;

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

// Gathers the compressed bands of each page and hands a page on once all its bands are in.
class PageBands {
public:
    explicit PageBands(PageOrder& order) : order_(order) {}

    void hand_in(qsizetype page, int band, DeflatedPart part)
    {
        QList<DeflatedPart> complete;
        {
            const std::lock_guard lock(mutex_);
            Gathering& gathering = pages_[page];
            if (gathering.parts.isEmpty()) gathering.parts.resize(kBands);
            gathering.parts[band] = std::move(part);
            if (++gathering.received < kBands) return;
            complete = std::move(gathering.parts);
            pages_.remove(page);
        }
        order_.hand_in(page, {PageBandRasterizer::page_width(), PageBandRasterizer::page_height(),
                              join_into_zlib_stream(complete)});
    }

private:
    struct Gathering {
        QList<DeflatedPart> parts;
        int received = 0;
    };

    PageOrder& order_;
    std::mutex mutex_;
    QHash<qsizetype, Gathering> pages_;
};

// The pages being painted, each with its rows unpacked once for all its bands and let go as
// soon as its last band is painted, so that only the pages in hand are held unpacked.
class PagesInHand {
public:
    explicit PagesInHand(const QList<PageDescriptor>& pages) : pages_(pages) {}

    std::shared_ptr<const PageDescriptor> take(qsizetype page)
    {
        const std::lock_guard lock(mutex_);
        InHand& in_hand = in_hand_[page];
        if (!in_hand.page) {
            auto unpacked = std::make_shared<PageDescriptor>(pages_.at(page));
            for (PageBodySection& section : unpacked->body) section.rows = section.rows.unpacked();
            in_hand.page = std::move(unpacked);
        }
        return in_hand.page;
    }

    void painted(qsizetype page)
    {
        const std::lock_guard lock(mutex_);
        if (++in_hand_[page].bands_painted == kBands) in_hand_.remove(page);
    }

private:
    struct InHand {
        std::shared_ptr<const PageDescriptor> page;
        int bands_painted = 0;
    };

    const QList<PageDescriptor>& pages_;
    std::mutex mutex_;
    QHash<qsizetype, InHand> in_hand_;
};

// As many workers as there are cores, but no more than the budget holds.
int band_workers_within(qsizetype budget_bytes)
{
    const qsizetype fitting = budget_bytes / (PageBandRasterizer::buffer_bytes() + kCompressionSpace);
    return static_cast<int>(std::clamp<qsizetype>(fitting, 1, std::max(1, QThread::idealThreadCount())));
}

// The allocator keeps what the report's reading and layout let go for later small allocations
// of this thread; the workers' buffers cannot use it, so it is handed back before they start.
void give_back_freed_memory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void write_report_pdf(const QList<PageDescriptor>& pages, const QVariantMap& layout_options, QIODevice& device)
{
    give_back_freed_memory();
    ImagePagesPdfWriter writer(device);
    PageOrder order(writer);
    PageBands bands(order);
    PagesInHand in_hand(pages);
    // The bands of one page go to several workers side by side, so that a page is done sooner.
    run_on_bounded_workers(pages.size() * kBands, band_workers_within(kWorkersBudget), [&]() -> IndexWork {
        auto rasterizer = std::make_shared<PageBandRasterizer>();
        auto deflater = std::make_shared<RgbDeflater>();
        return [&, rasterizer, deflater](qsizetype index) {
            const qsizetype page = index / kBands;
            const int band = static_cast<int>(index % kBands);
            const QByteArrayView samples = rasterizer->paint_band(*in_hand.take(page), layout_options, band);
            in_hand.painted(page);
            bands.hand_in(page, band, deflater->deflate_part(samples, qsizetype(3) * PageBandRasterizer::page_width()));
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
