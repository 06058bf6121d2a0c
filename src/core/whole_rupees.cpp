#include "core/whole_rupees.h"

#include "core/rounding.h"

QString whole_rupees(double amount)
{
    double rounded = round_half_even(amount, 0);
    if (rounded == 0) rounded = 0;  // no "-0" for a small negative amount
    QString digits = QString::number(rounded, 'f', 0);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative) digits.remove(0, 1);
    // Only a run of digits is grouped; "nan" or "inf" stays as it is.
    if (digits.size() > 3 && digits.front().isDigit()) {
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    }
    return QStringLiteral("₹") + (negative ? QStringLiteral("-") : QString()) + digits;
}
