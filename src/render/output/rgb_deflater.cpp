/*
 * Compresses whole rows of samples as 3-byte pixels, and returns them with the samples' length and
 * an Adler-32 taken before compression, started from 1.
 */
#include "render/output/rgb_deflater.h"

#include <libdeflate.h>

#include <stdexcept>

DeflatedPart RgbDeflater::deflate_part(QByteArrayView samples, qsizetype row_bytes)
{
    if (row_bytes <= 0 || samples.size() % row_bytes != 0) throw std::invalid_argument("samples are not whole rows");
    const auto* data = reinterpret_cast<const uchar*>(samples.data());
    return {rows_.deflate(data, samples.size(), row_bytes, 3),
            libdeflate_adler32(1, data, static_cast<size_t>(samples.size())), samples.size()};
}
