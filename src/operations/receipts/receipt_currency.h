#pragma once

#include "data/record.h"

#include <QString>

// The laboratory's currency symbol as the billing screens and messages show it: the settings
// row's currency_symbol, "Rs" when it holds none.
QString receipt_currency(const Record& system_settings);

// `amount` after the currency symbol, with exactly two decimals and no grouping ("Rs1700.00").
QString currency_amount(const QString& currency, double amount);
