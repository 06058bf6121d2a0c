#pragma once

#include "render/output/deflate_stream_join.h"
#include "render/output/image_rows_deflater.h"

#include <QByteArray>
#include <QByteArrayView>

class QImage;
struct libdeflate_compressor;

// Compresses page buffers into zlib streams of 8-bit RGB samples, the data of a PDF image
// with /FlateDecode. One deflater belongs to one thread and keeps its work space between pages.
class RgbDeflater {
public:
    RgbDeflater();
    ~RgbDeflater();
    RgbDeflater(const RgbDeflater&) = delete;
    RgbDeflater& operator=(const RgbDeflater&) = delete;

    // The rows of a Format_RGB888 buffer, compressed as one run of samples.
    QByteArray deflate(const QImage& buffer);

    // Rows of samples compressed as a part of a page, to be joined with its other parts.
    DeflatedPart deflate_part(QByteArrayView samples, qsizetype row_bytes);

private:
    libdeflate_compressor* compressor_;
    QByteArray packed_;
    QByteArray scratch_;
    ImageRowsDeflater rows_;
};
