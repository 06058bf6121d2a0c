#include "render/output/page_image_deflate.h"

#include "render/output/bounded_workers.h"
#include "render/output/rgb_deflater.h"

#include <QImage>
#include <QList>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Bands of a page; fewer rows than this to a band are not worth a thread.
constexpr int kBands = 8;
constexpr int kLeastBandRows = 64;

}  // namespace

QByteArray deflate_page_image(const QImage& page)
{
    if (page.isNull()) return join_into_zlib_stream({});
    // A band is seen in place, which a page of coloured indices cannot be.
    if (page.colorCount() > 0) return deflate_page_image(page.convertToFormat(QImage::Format_RGB32));
    const int bands = std::clamp(page.height() / kLeastBandRows, 1, kBands);
    const int band_rows = (page.height() + bands - 1) / std::max(bands, 1);
    QList<DeflatedPart> parts(bands);
    run_on_bounded_workers(bands, std::min(bands, std::max(1, QThread::idealThreadCount())), [&]() -> IndexWork {
        auto deflater = std::make_shared<RgbDeflater>();
        return [&, deflater](qsizetype band) {
            const int top = int(band) * band_rows;
            const int rows = std::min(band_rows, page.height() - top);
            // The band's rows seen in place, converted as the whole page would be.
            const QImage view(page.constScanLine(top), page.width(), rows, page.bytesPerLine(), page.format());
            const QImage samples = view.convertToFormat(QImage::Format_RGB888);
            const qsizetype row_bytes = qsizetype(3) * samples.width();
            if (samples.bytesPerLine() == row_bytes) {
                parts[band] = deflater->deflate_part(
                    QByteArrayView(reinterpret_cast<const char*>(samples.constBits()), row_bytes * rows), row_bytes);
                return;
            }
            QByteArray packed;
            packed.reserve(row_bytes * rows);
            for (int y = 0; y < rows; ++y) {
                packed.append(reinterpret_cast<const char*>(samples.constScanLine(y)), row_bytes);
            }
            parts[band] = deflater->deflate_part(packed, row_bytes);
        };
    });
    return join_into_zlib_stream(parts);
}
