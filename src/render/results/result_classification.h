#pragma once

#include <QString>
#include <QVariant>
#include <Qt>

namespace PageRenderer {

// Classifies a result against its reference text: "high", "low", "positive", "negative" or
// the empty text (normal, or nothing to say). Qualitative words are read first, whole words only,
// negated findings ("not present", "nil", "no growth") as negative; numbers may be signed and
// keep their digit groups ("4,500", "2,50,000"), and "10 to 20" or "-5 to -1" is a range.
QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range);

// Border style name -> pen style; every name but the five known ones draws a solid line.
Qt::PenStyle _pen_style(const QVariant& style);

}  // namespace PageRenderer
