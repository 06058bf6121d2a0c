#pragma once

#include <QString>
#include <QVariant>

// Refuses an amount of money that is below 0 or not a finite number (text that reads as a
// number counts as that number) with a DataError naming `label`; callers check every amount
// before they write anything. A null amount is left to the table's own constraints.
void require_amount(const QVariant& amount, const QString& label);
