#pragma once

#include "render/results/result_row.h"

#include <QString>

#include <optional>

struct RangeBounds {
    QString low;
    QString high;
};

// A range text as catalogue bounds: "10 - 20" splits at its first hyphen or en dash after some
// text; "≥ 5" is a lone low bound; "≤ 200" is a lone high bound, and so is "< 200", kept whole so
// that it stays strict; anything else ("> 5", "Negative") is kept whole as the low bound.
RangeBounds split_range_text(const QString& text);

// A catalogue parameter whose shown range or unit was corrected in place: its new bounds where
// the range text changed (else its stored bounds stay) and its unit.
struct RangeCorrection {
    ResultRow parameter;
    std::optional<RangeBounds> bounds;
    QString unit;
};
