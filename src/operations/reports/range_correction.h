#pragma once

#include "render/results/result_row.h"

#include <QString>

#include <optional>

struct RangeBounds {
    QString low;
    QString high;
};

// A range text as catalogue bounds: two numbers joined by a hyphen or an en dash ("10 - 20")
// split into low and high; "≥ 5" is a lone low bound; "≤ 200" is a lone high bound, and so is
// "< 200", kept whole so that it stays strict; anything else ("> 5", "Negative", "Men – 40–54%;
// Women – 36–48%") is kept whole as the low bound.
RangeBounds split_range_text(const QString& text);

// A catalogue parameter whose shown range or unit was corrected in place: its new bounds where
// the range text changed (else its stored bounds stay) and its unit.
struct RangeCorrection {
    ResultRow parameter;
    std::optional<RangeBounds> bounds;
    QString unit;
};
