#pragma once

#include "render/output/deflate_stream_join.h"
#include "render/output/image_rows_deflater.h"

#include <QByteArray>
#include <QByteArrayView>

// Compresses rows of 8-bit RGB samples for the zlib stream of a PDF image with /FlateDecode;
// every page image goes through here. One deflater belongs to one thread and keeps its work
// space between pages.
class RgbDeflater {
public:
    // Rows of samples compressed as a part of a page, to be joined with its other parts.
    DeflatedPart deflate_part(QByteArrayView samples, qsizetype row_bytes);

private:
    ImageRowsDeflater rows_;
};
