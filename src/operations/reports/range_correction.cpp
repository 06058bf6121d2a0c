#include "operations/reports/range_correction.h"

#include "data/reference_range.h"

#include <QRegularExpression>

namespace {

const QString kGreaterEqual = QStringLiteral("≥");
const QString kLessEqual = QStringLiteral("≤");
const QString kLess = QStringLiteral("<");

}  // namespace

RangeBounds split_range_text(const QString& text)
{
    const QString range = text.trimmed();
    // Only a sign before a number that reads back with it is a lone bound; "≥ 40 mg/dL", "≥ -5"
    // or a sign alone stays whole.
    const QString bound = range.mid(1).trimmed();
    if (range.startsWith(kGreaterEqual) && reads_as_unsigned_number(bound)) return {bound, {}};
    if (range.startsWith(kLessEqual) && reads_as_unsigned_number(bound)) return {{}, bound};
    if (range.startsWith(kLess) || range.startsWith(kLessEqual)) return {{}, range};
    // Only two plain numbers split: a worded or several-zone range ("Men – 40–54%; Women – 36–48%",
    // "2.15-2.55 mmol/L (8.6-10.2 mg/dL)") split at its first dash would print as its first part.
    // A sign before the second number stands apart from the dash, so "10--20" is no pair.
    static const QString number = QStringLiteral("(?:\\d[\\d.,]*|\\.\\d+)");
    static const QString sign = QStringLiteral("[-+\u2212]");
    static const QRegularExpression pair(QStringLiteral("^(%2?%1)\\s*[-\u2013](\\s*%1|\\s+%2%1)$").arg(number, sign));
    const QRegularExpressionMatch match = pair.match(range);
    if (match.hasMatch()) return {match.captured(1), match.captured(2).trimmed()};
    return {range, {}};
}
