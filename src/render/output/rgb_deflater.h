#pragma once

#include <QByteArray>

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

private:
    libdeflate_compressor* compressor_;
    QByteArray packed_;
    QByteArray scratch_;
};
