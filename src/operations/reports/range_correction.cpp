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
    static const QRegularExpression pair(QStringLiteral("^(.+?)\\s*[-\u2013]\\s*(.+)$"));
    const QRegularExpressionMatch match = pair.match(range);
    if (match.hasMatch()) return {match.captured(1).trimmed(), match.captured(2).trimmed()};
    return {range, {}};
}
