#include "operations/reports/range_correction.h"

#include <QRegularExpression>

namespace {

const QString kGreaterEqual = QStringLiteral("≥");
const QString kLessEqual = QStringLiteral("≤");
const QString kLess = QStringLiteral("<");

}  // namespace

RangeBounds split_range_text(const QString& text)
{
    const QString range = text.trimmed();
    if (range.startsWith(kGreaterEqual)) return {range.mid(1).trimmed(), {}};
    if (range.startsWith(kLessEqual)) return {{}, range.mid(1).trimmed()};
    if (range.startsWith(kLess)) return {{}, range};
    // Only two plain numbers split: a worded or several-zone range ("Men – 40–54%; Women – 36–48%",
    // "2.15-2.55 mmol/L (8.6-10.2 mg/dL)") split at its first dash would print as its first part.
    static const QRegularExpression pair(
        QStringLiteral("^([-+\u2212]?(?:\\d[\\d.,]*|\\.\\d+))\\s*[-\u2013]\\s*([-+\u2212]?(?:\\d[\\d.,]*|\\.\\d+))$"));
    const QRegularExpressionMatch match = pair.match(range);
    if (match.hasMatch()) return {match.captured(1), match.captured(2)};
    return {range, {}};
}
