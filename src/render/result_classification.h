#pragma once

#include <QString>
#include <QVariant>
#include <Qt>

namespace PageRenderer {

// Classifies a result against its reference text: "high", "low", "positive", "negative" or
// the empty text (normal, or nothing to say). Qualitative words are read first; numbers keep
// their digit-group separators ("4,500" is four thousand five hundred) and "10 to 20" is a range.
QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range);

// Border style name -> pen style; every name but the five known ones draws a solid line.
Qt::PenStyle _pen_style(const QVariant& style);

}  // namespace PageRenderer
