#include "data/money.h"

#include "core/errors.h"

#include <cmath>

void require_amount(const QVariant& amount, const QString& label)
{
    if (amount.isNull()) return;
    bool is_number = false;
    const double value = amount.toDouble(&is_number);
    if (!is_number || !std::isfinite(value) || value < 0) {
        throw DataError(QStringLiteral("%1 must be a number of 0 or more, not \"%2\".").arg(label, amount.toString()));
    }
}
