#include "render/output/deflate_stream_join.h"

#include <QtEndian>

std::uint32_t combine_adler32(std::uint32_t first, std::uint32_t second, qsizetype second_size)
{
    constexpr std::uint64_t kBase = 65521;
    const std::uint64_t remainder = std::uint64_t(second_size) % kBase;
    std::uint64_t sum1 = first & 0xFFFF;
    std::uint64_t sum2 = (remainder * sum1) % kBase;
    sum1 += (second & 0xFFFF) + kBase - 1;
    sum2 += ((first >> 16) & 0xFFFF) + ((second >> 16) & 0xFFFF) + kBase - remainder;
    sum1 %= kBase;
    sum2 %= kBase;
    return static_cast<std::uint32_t>(sum1 | (sum2 << 16));
}

QByteArray join_into_zlib_stream(const QList<DeflatedPart>& parts)
{
    qsizetype size = 2 + 2 + 4;
    for (const DeflatedPart& part : parts) size += part.raw_deflate.size();
    // 0x785E: deflate with a 32 KiB window, compressed at a fast level.
    QByteArray stream;
    stream.reserve(size);
    stream.append("\x78\x5e", 2);
    std::uint32_t adler = 1;
    for (const DeflatedPart& part : parts) {
        stream.append(part.raw_deflate);
        adler = combine_adler32(adler, part.adler32, part.size);
    }
    // The final block: fixed codes holding only the end-of-block code.
    stream.append(QByteArray("\x03\x00", 2));
    char checksum[4];
    qToBigEndian(adler, checksum);
    return stream.append(checksum, 4);
}
