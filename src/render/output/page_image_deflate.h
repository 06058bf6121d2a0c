#pragma once

#include <QByteArray>

class QImage;

// A page picture (any format QImage converts to Format_RGB888) as the zlib stream of its 8-bit
// RGB samples, the data of a PDF image with /FlateDecode. Its rows are converted and compressed
// in bands on several threads and the bands joined into one stream, so that a page at print
// resolution is not held up by one core.
QByteArray deflate_page_image(const QImage& page);
