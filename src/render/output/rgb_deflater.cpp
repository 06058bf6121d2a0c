#include "render/output/rgb_deflater.h"

#include "render/output/deflate_format.h"
#include "render/output/repeated_rows_deflate.h"

#include <QImage>

#include <libdeflate.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// On report pages levels 3 to 7 take nearly the same time, and 7 makes pages about 5 per cent
// smaller than 4, no larger than level 6 makes of the whole page image at once (each page is
// compressed in parts). 1 and 2 are no faster and larger.
constexpr int kCompressionLevel = 7;
// A part of a report page compresses to far less; the rare one that does not gets its bound.
constexpr qsizetype kPartScratchBytes = 1024 * 1024;
// Fewer repeating rows stay with the rows around them: each run costs a block header.
constexpr qsizetype kShortestRepeatRun = 8;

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
    const auto* data = reinterpret_cast<const uchar*>(samples.data());
    const qsizetype rows = row_bytes > 0 ? samples.size() / row_bytes : 0;
    if (rows * row_bytes != samples.size()) throw std::invalid_argument("samples are not whole rows");
    // A match one row back cannot reach past the format's window.
    const bool rows_fit_window = row_bytes <= deflate_format::kWindow;
    // One pass over the rows, each summed and compared while it is in the cache.
    std::uint32_t adler = 1;
    repeating_.assign(size_t(rows), false);
    for (qsizetype row = 0; row < rows; ++row) {
        const uchar* at = data + row * row_bytes;
        adler = libdeflate_adler32(adler, at, size_t(row_bytes));
        repeating_[size_t(row)] =
            rows_fit_window && row > 0 && std::memcmp(at, at - row_bytes, size_t(row_bytes)) == 0;
    }
    const auto repeats = [&](qsizetype row) { return bool(repeating_[size_t(row)]); };
    DeflatedPart part{{}, adler, samples.size()};
    qsizetype row = 0;
    while (row < rows) {
        // Rows up to the next long enough run of repeating rows are searched for matches.
        const qsizetype searched_from = row;
        qsizetype repeat_from = rows;
        qsizetype repeat_to = rows;
        for (qsizetype at = row; at < rows; ++at) {
            if (!repeats(at)) continue;
            qsizetype end = at + 1;
            while (end < rows && repeats(end)) ++end;
            if (end - at >= kShortestRepeatRun) {
                repeat_from = at;
                repeat_to = end;
                break;
            }
            at = end;
        }
        if (repeat_from > searched_from) {
            part.raw_deflate.append(
                search_for_matches(data + searched_from * row_bytes, (repeat_from - searched_from) * row_bytes));
        }
        if (repeat_to > repeat_from) {
            part.raw_deflate.append(deflate_repeated_rows(data + repeat_from * row_bytes,
                                                          (repeat_to - repeat_from) * row_bytes, row_bytes, 3));
        }
        row = repeat_to;
    }
    return part;
}

QByteArray RgbDeflater::search_for_matches(const uchar* data, qsizetype size)
{
    if (part_scratch_.isEmpty()) part_scratch_.resize(kPartScratchBytes);
    size_t written = libdeflate_deflate_compress(compressor_, data, size_t(size), part_scratch_.data(),
                                                 static_cast<size_t>(part_scratch_.size()));
    if (written == 0) {
        part_scratch_.resize(static_cast<qsizetype>(libdeflate_deflate_compress_bound(compressor_, size_t(size))));
        written = libdeflate_deflate_compress(compressor_, data, size_t(size), part_scratch_.data(),
                                              static_cast<size_t>(part_scratch_.size()));
        if (written == 0) throw std::runtime_error("page samples do not fit their compression bound");
    }
    QByteArray blocks = part_scratch_.left(static_cast<qsizetype>(written));
    // A grown buffer is let go rather than kept at a whole band's size.
    if (part_scratch_.size() > kPartScratchBytes) part_scratch_ = QByteArray();
    make_deflate_stream_continue(blocks);
    return blocks;
}
