#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

#include <cstdint>
#include <vector>

// One frame of an animated GIF: one palette index per pixel, row by row.
struct GifFrame {
    std::vector<std::uint8_t> indices;
    int delay_centiseconds = 8;
};

// A looping GIF89a of equal-sized frames sharing one palette (at most 256 colours). Palette
// index `transparent_index` is see-through when it is not negative.
QByteArray encode_gif(int width, int height, const QList<QColor>& palette, const QList<GifFrame>& frames,
                      int transparent_index);
