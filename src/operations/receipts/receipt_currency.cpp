/*
 * Picks the symbol amounts are shown with and sets it before the number; a negative amount keeps
 * its sign after the symbol, as in "Rs-5.00".
 */
#include "operations/receipts/receipt_currency.h"

QString receipt_currency(const Record& system_settings)
{
    const QString symbol = system_settings.value(QStringLiteral("currency_symbol")).toString();
    return symbol.isEmpty() ? QStringLiteral("Rs") : symbol;
}

QString currency_amount(const QString& currency, double amount) { return currency + QString::number(amount, 'f', 2); }
