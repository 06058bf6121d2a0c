#include "data/money.h"

#include "core/errors.h"

#include <cmath>

namespace {

// The finite number `amount` holds; anything else is refused as not being `kind`.
double finite_number(const QVariant& amount, const QString& label, const QString& kind)
{
    bool is_number = false;
    const double value = amount.toDouble(&is_number);
    if (!is_number || !std::isfinite(value)) {
        throw DataError(QStringLiteral("%1 must be %2, not \"%3\".").arg(label, kind, amount.toString()));
    }
    return value;
}

void refuse_beyond_largest(double value, const QString& label)
{
    if (value > kLargestAmount) {
        throw DataError(QStringLiteral("%1 must be at most 99,999,999.99.").arg(label));
    }
    if (value < -kLargestAmount) {
        throw DataError(QStringLiteral("%1 must be at least -99,999,999.99.").arg(label));
    }
}

}  // namespace

void require_amount(const QVariant& amount, const QString& label)
{
    if (amount.isNull()) return;
    const QString kind = QStringLiteral("a number of 0 or more");
    const double value = finite_number(amount, label, kind);
    if (value < 0) throw DataError(QStringLiteral("%1 must be %2, not \"%3\".").arg(label, kind, amount.toString()));
    refuse_beyond_largest(value, label);
}

void require_bounded_number(const QVariant& amount, const QString& label)
{
    if (amount.isNull()) return;
    refuse_beyond_largest(finite_number(amount, label, QStringLiteral("a number")), label);
}
