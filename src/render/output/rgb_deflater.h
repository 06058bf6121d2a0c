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

    // Packs the pixels of a Format_RGB32 buffer to RGB in place, so the buffer's picture is
    // used up (it is refilled for the next page anyway), and returns them compressed.
    QByteArray deflate(QImage& buffer);

private:
    libdeflate_compressor* compressor_;
    QByteArray scratch_;
};
