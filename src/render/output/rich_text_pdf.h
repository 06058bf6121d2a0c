#pragma once

#include <QString>

// Writes `html` as an A4 PDF at `path` with 15 mm margins, paginated by the rich-text engine,
// one layout pixel printed as one point. The file is replaced only once it is written whole:
// throws DataError, leaving any earlier file as it was, when it cannot be written or comes out
// empty.
void write_rich_text_pdf(const QString& html, const QString& path);
