#pragma once

#include <QString>

#include <functional>

class QPdfWriter;

// Writes an A4 portrait PDF at `path` with 15 mm margins at 300 dots per inch, its pages painted
// by `paint` on the writer. The file is replaced only once it is written whole: throws DataError,
// leaving any earlier file as it was, when it cannot be written or comes out empty; an error
// raised by `paint` reaches the caller the same way.
void write_a4_pdf(const QString& path, const std::function<void(QPdfWriter&)>& paint);
