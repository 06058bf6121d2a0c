#include "render/rgb_deflater.h"

#include <QImage>

#include <libdeflate.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Level 6 is faster and smaller than zlib's default on report pages.
constexpr int kCompressionLevel = 6;

// Rewrites row after row as packed RGB from the start of the buffer. A packed row never
// reaches past the start of the next unread row, so nothing unread is overwritten.
size_t pack_rgb_in_place(QImage& buffer)
{
    const int width = buffer.width();
    const size_t packed_row = static_cast<size_t>(width) * 3;
    uchar* const packed = buffer.bits();
    std::vector<uchar> row(packed_row);
    for (int y = 0; y < buffer.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(buffer.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<uchar>(qRed(pixels[x]));
            row[3 * x + 1] = static_cast<uchar>(qGreen(pixels[x]));
            row[3 * x + 2] = static_cast<uchar>(qBlue(pixels[x]));
        }
        std::memcpy(packed + y * packed_row, row.data(), packed_row);
    }
    return packed_row * static_cast<size_t>(buffer.height());
}

}  // namespace

RgbDeflater::RgbDeflater() : compressor_(libdeflate_alloc_compressor(kCompressionLevel))
{
    if (!compressor_) throw std::bad_alloc();
}

RgbDeflater::~RgbDeflater()
{
    libdeflate_free_compressor(compressor_);
}

QByteArray RgbDeflater::deflate(QImage& buffer)
{
    if (buffer.format() != QImage::Format_RGB32) throw std::invalid_argument("page buffer is not Format_RGB32");
    const size_t size = pack_rgb_in_place(buffer);
    const size_t bound = libdeflate_zlib_compress_bound(compressor_, size);
    if (static_cast<size_t>(scratch_.size()) < bound) scratch_.resize(static_cast<qsizetype>(bound));
    const size_t written = libdeflate_zlib_compress(compressor_, buffer.constBits(), size, scratch_.data(), bound);
    if (written == 0) throw std::runtime_error("page image does not fit its compression bound");
    return scratch_.left(static_cast<qsizetype>(written));
}
