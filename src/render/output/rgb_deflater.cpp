#include "render/output/rgb_deflater.h"

#include <QImage>

#include <libdeflate.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// On report pages levels 3 to 6 take nearly the same time: level 4 is a few per cent faster
// than 6 for a few per cent more size, well within what a page may take; 1 and 2 are
// no faster and larger.
constexpr int kCompressionLevel = 4;

}  // namespace

RgbDeflater::RgbDeflater() : compressor_(libdeflate_alloc_compressor(kCompressionLevel))
{
    if (!compressor_) throw std::bad_alloc();
}

RgbDeflater::~RgbDeflater() { libdeflate_free_compressor(compressor_); }

QByteArray RgbDeflater::deflate(const QImage& buffer)
{
    if (buffer.format() != QImage::Format_RGB888) throw std::invalid_argument("page buffer is not Format_RGB888");
    const size_t row = 3 * static_cast<size_t>(buffer.width());
    const size_t size = row * static_cast<size_t>(buffer.height());
    const uchar* samples = buffer.constBits();
    // Rows padded to whole words are packed first; a page buffer's rows never are.
    if (static_cast<size_t>(buffer.bytesPerLine()) != row) {
        packed_.resize(static_cast<qsizetype>(size));
        for (int y = 0; y < buffer.height(); ++y) {
            std::memcpy(packed_.data() + row * static_cast<size_t>(y), buffer.constScanLine(y), row);
        }
        samples = reinterpret_cast<const uchar*>(packed_.constData());
    }
    const size_t bound = libdeflate_zlib_compress_bound(compressor_, size);
    if (static_cast<size_t>(scratch_.size()) < bound) scratch_.resize(static_cast<qsizetype>(bound));
    const size_t written = libdeflate_zlib_compress(compressor_, samples, size, scratch_.data(), bound);
    if (written == 0) throw std::runtime_error("page image does not fit its compression bound");
    return scratch_.left(static_cast<qsizetype>(written));
}
