#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// Parts of one run of data compressed separately, joined into one zlib stream as if compressed
// in one go, so that the parts of a page can be compressed side by side. A part's blocks are
// none of them final and end on a byte boundary, so that another part may follow.
struct DeflatedPart {
    QByteArray raw_deflate;
    std::uint32_t adler32 = 1;  // of the part's own uncompressed bytes
    qsizetype size = 0;         // of the part's own uncompressed bytes
};

// The zlib stream (header, data, Adler-32) holding the parts' data in order.
QByteArray join_into_zlib_stream(const QList<DeflatedPart>& parts);

// The Adler-32 of two runs one after the other, from the runs' own checksums.
std::uint32_t combine_adler32(std::uint32_t first, std::uint32_t second, qsizetype second_size);
