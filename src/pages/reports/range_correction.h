#pragma once

#include <QList>
#include <QString>

class Db;
class ParameterResultRow;

struct RangeBounds {
    QString low;
    QString high;
};

// A range text as catalogue bounds: "10 - 20" splits at its first hyphen or en dash after some
// text; "≥ 5" is a lone low bound; "≤ 200" is a lone high bound, and so is "< 200", kept whole so
// that it stays strict; anything else ("> 5", "Negative") is kept whole as the low bound.
RangeBounds split_range_text(const QString& text);

// Writes back to the catalogue the rows whose shown range or unit differs from their parameter,
// all in one transaction, and then gives those rows their new parameter values; a row whose
// range is unchanged keeps its stored bounds. On failure nothing is written, the rows keep what
// was typed, and the error is rethrown.
void write_back_ranges(Db& conn, const QList<ParameterResultRow*>& rows);

// The rows' range and unit inputs show their parameter's values again.
void restore_shown_ranges(const QList<ParameterResultRow*>& rows);
