#pragma once

#include "data/record.h"

#include <QString>

class Db;

struct RangeBounds {
    QString low;
    QString high;
};

// A range text as catalogue bounds: "10 - 20" splits at its first hyphen or en dash after some
// text; "≥ 5" is a lone low bound; "≤ 200" is a lone high bound, and so is "< 200", kept whole so
// that it stays strict; anything else ("> 5", "Negative") is kept whole as the low bound.
RangeBounds split_range_text(const QString& text);

// Writes back to the catalogue each corrected parameter (its "id" and the fields it is stored
// with), all in one transaction. On failure nothing is written and the error is rethrown.
void write_back_parameters(Db& conn, const Records& corrected);
