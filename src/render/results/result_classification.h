#pragma once

#include <QString>
#include <QVariant>
#include <Qt>

namespace PageRenderer {

// Classifies a result against its reference text: "high", "low", "positive", "negative" or
// the empty text (normal, or nothing to say). Qualitative words are read first, whole words only,
// negated findings ("not present", "nil", "no growth") as negative; against a reference that
// names the normal finding in words ("Nil", "Sterile") any other finding is positive. Numbers
// may be signed, keep their digit groups ("4,500", "2,50,000") or have a decimal comma ("4,2");
// "10 to 20" or "-5 to -1" is a range, and labelled ranges ("Men: 13-17, Women: 12-15") are read
// zone by zone (see numeric_status).
QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range);

// Border style name -> pen style; every name but the five known ones draws a solid line.
Qt::PenStyle _pen_style(const QVariant& style);

}  // namespace PageRenderer
