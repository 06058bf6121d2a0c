#pragma once

#include "render/results/result_row.h"

#include <QString>

#include <optional>

struct RangeBounds {
    QString low;
    QString high;
};

// A range text as catalogue bounds that read back as typed: two numbers joined by a hyphen or
// an en dash ("10 - 20") split into low and high; "≥ 5" is a lone low bound and "≤ 200" a lone
// high bound; any other upper limit ("< 200", "≤ 5.7 %", "≤" alone) is kept whole as the high
// bound; anything else ("> 5", "≥ 40 mg/dL", "-10", "10--20", "Negative", "Men – 40–54%;
// Women – 36–48%") is kept whole as the low bound.
RangeBounds split_range_text(const QString& text);

// A catalogue parameter whose shown range or unit was corrected in place: its new bounds where
// the range text changed and its new unit where that changed; what did not change stays as stored.
struct RangeCorrection {
    ResultRow parameter;
    std::optional<RangeBounds> bounds;
    std::optional<QString> unit;
};
