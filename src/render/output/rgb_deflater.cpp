#include "render/output/rgb_deflater.h"

#include <QImage>
#include <QtEndian>

#include <libdeflate.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Level 6 is faster and smaller than zlib's default on report pages.
constexpr int kCompressionLevel = 6;

// Rewrites the pixels as packed RGB from the start of the buffer, four pixels as three words.
// Packed bytes never reach past pixels not yet read, so nothing unread is overwritten.
size_t pack_rgb_in_place(QImage& buffer)
{
    const size_t pixels = static_cast<size_t>(buffer.width()) * static_cast<size_t>(buffer.height());
    uchar* const bytes = buffer.bits();
    // R, G and B in the order of the bytes of a little-endian word.
    const auto rgb = [bytes](size_t index) {
        QRgb pixel;
        std::memcpy(&pixel, bytes + 4 * index, 4);
        return quint32(qRed(pixel)) | quint32(qGreen(pixel)) << 8 | quint32(qBlue(pixel)) << 16;
    };
    const auto store = [bytes](size_t offset, quint32 word) {
        const quint32 little = qToLittleEndian(word);
        std::memcpy(bytes + offset, &little, 4);
    };
    size_t index = 0;
    for (; index + 4 <= pixels; index += 4) {
        const quint32 p0 = rgb(index), p1 = rgb(index + 1), p2 = rgb(index + 2), p3 = rgb(index + 3);
        store(3 * index, p0 | p1 << 24);
        store(3 * index + 4, p1 >> 8 | p2 << 16);
        store(3 * index + 8, p2 >> 16 | p3 << 8);
    }
    for (; index < pixels; ++index) {
        const quint32 little = qToLittleEndian(rgb(index));
        std::memcpy(bytes + 3 * index, &little, 3);
    }
    return 3 * pixels;
}

}  // namespace

RgbDeflater::RgbDeflater() : compressor_(libdeflate_alloc_compressor(kCompressionLevel))
{
    if (!compressor_) throw std::bad_alloc();
}

RgbDeflater::~RgbDeflater() { libdeflate_free_compressor(compressor_); }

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
