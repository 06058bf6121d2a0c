#include "operations/receipts/bill_figures.h"

#include <algorithm>

double cents(double amount) { return QString::number(amount, 'f', 2).toDouble(); }

BillFigures bill_figures(const BillInputs& inputs)
{
    BillFigures figures;
    figures.subtotal = cents(inputs.subtotal);
    const double asked = inputs.flat_discount + figures.subtotal * inputs.discount_percent / 100;
    // A discount beyond the subtotal bills nothing; storing more would print a negative advance.
    figures.discount = cents(std::min(asked, figures.subtotal));
    const double after_discount = std::max(0.0, figures.subtotal - figures.discount);
    figures.tax = cents(after_discount * inputs.tax_percent / 100);
    figures.grand_total = cents(after_discount + figures.tax);
    figures.net = cents(std::max(0.0, figures.grand_total - inputs.advance));
    return figures;
}

double paid_for_status(const QString& status, double net, double typed_paid)
{
    if (status == QLatin1String("Paid")) return net;
    if (status == QLatin1String("Unpaid")) return 0;
    return typed_paid;
}

double amount_due(double net, double paid) { return cents(std::max(0.0, net - paid)); }
