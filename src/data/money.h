#pragma once

#include <QString>
#include <QVariant>

// The largest amount of money a record holds: more than any bill of this laboratory, and
// exactly representable in cents by a double.
inline constexpr double kLargestAmount = 99'999'999.99;

// Refuses an amount of money that is below 0, above kLargestAmount or not a finite number
// (text that reads as a number counts as that number) with a DataError naming `label`; callers
// check every amount before they write anything. A null amount is left to the table's own
// constraints.
void require_amount(const QVariant& amount, const QString& label);
// As require_amount, for a value that may be below 0 (a test's price).
void require_bounded_number(const QVariant& amount, const QString& label);
