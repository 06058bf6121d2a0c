#include "render/output/rgb_deflater.h"

#include <QImage>

#include <libdeflate.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// On page images levels 3 to 7 take nearly the same time, and 7 makes them about 5 per cent
// smaller than 4; 1 and 2 are no faster and larger.
constexpr int kCompressionLevel = 7;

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

DeflatedPart RgbDeflater::deflate_part(QByteArrayView samples, qsizetype row_bytes)
{
    if (row_bytes <= 0 || samples.size() % row_bytes != 0) throw std::invalid_argument("samples are not whole rows");
    const auto* data = reinterpret_cast<const uchar*>(samples.data());
    return {rows_.deflate(data, samples.size(), row_bytes, 3),
            libdeflate_adler32(1, data, static_cast<size_t>(samples.size())), samples.size()};
}
