#pragma once

#include <QByteArray>

// Deflate blocks for rows of samples that each repeat the row above them, as most rows of a
// report page do (margins, the space between lines of text): a match one pixel back where the
// row runs on in one colour, one row back elsewhere. This is far less work than searching the
// rows for matches. The blocks are none of them final and end on a byte boundary. `rows` points
// at the first repeating row; the row above it must be readable just before it, and a row is at
// most the format's 32 KiB window.
QByteArray deflate_repeated_rows(const uchar* rows, qsizetype size, qsizetype row_bytes, int pixel_bytes);
