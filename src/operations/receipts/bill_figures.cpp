/*
 * Works out a bill in order, subtotal, discount, tax, grand total and net, and stops at the first
 * refusal. Later steps build on the rounded results of earlier ones, so the order matters. The
 * helpers after it settle a payment against the net.
 */
#include "operations/receipts/bill_figures.h"

#include "operations/common/entry_checks.h"

#include <algorithm>

namespace {

QString two_decimals(double amount) { return QString::number(amount, 'f', 2); }

}  // namespace

// Going through the text gives the double that the printed figure reads as: 33.333 becomes "33.33"
// and then 33.33.
double cents(double amount) { return QString::number(amount, 'f', 2).toDouble(); }

// For a subtotal of 250, a flat 10 and 5 % off, the discount is 10 + 12.50 = 22.50. Tax of 8 % on
// 227.50 is 18.20, the grand total 245.70, and an advance of 100 leaves a net of 145.70.
BillFigures bill_figures(const BillInputs& inputs)
{
    BillFigures figures;
    figures.subtotal = cents(inputs.subtotal);
    // The form and any other caller meet the same rule.
    const ValidationMessage out_of_range = first_of({
        negative_failure(inputs.flat_discount, QStringLiteral("Flat discount")),
        percentage_failure(inputs.discount_percent, QStringLiteral("Discount %")),
        percentage_failure(inputs.tax_percent, QStringLiteral("Tax %")),
    });
    if (out_of_range) {
        figures.refusal = *out_of_range;
        return figures;
    }
    figures.discount = cents(inputs.flat_discount + figures.subtotal * inputs.discount_percent / 100);
    // A discount equal to the subtotal passes and gives a bill of 0.
    if (figures.discount > figures.subtotal) {
        figures.refusal = QStringLiteral("The discount (%1) is more than the subtotal (%2).")
                              .arg(two_decimals(figures.discount), two_decimals(figures.subtotal));
        return figures;
    }
    const double after_discount = figures.subtotal - figures.discount;
    figures.tax = cents(after_discount * inputs.tax_percent / 100);
    // Sums of rounded doubles can carry a tiny binary error, so the total is rounded again before
    // the advance is compared with it.
    figures.grand_total = cents(after_discount + figures.tax);
    const double advance = cents(inputs.advance);
    // Clamping here would leave the part of the advance above the bill on no document.
    if (advance > figures.grand_total) {
        figures.refusal = QStringLiteral("The advance already paid (%1) is more than the total after discount (%2).")
                              .arg(two_decimals(advance), two_decimals(figures.grand_total));
        return figures;
    }
    figures.net = cents(figures.grand_total - advance);
    return figures;
}

const QStringList PAYMENT_STATUSES = {QStringLiteral("Paid"), QStringLiteral("Unpaid"), QStringLiteral("Partial")};

double paid_for_status(const QString& status, double net, double typed_paid)
{
    if (status == QLatin1String("Paid")) return net;
    if (status == QLatin1String("Unpaid")) return 0;
    return typed_paid;
}

QString overpayment_refusal(double paid, double net)
{
    if (paid <= net) return {};
    return QStringLiteral("Amount paid (%1) cannot be more than the total to pay (%2).")
        .arg(two_decimals(paid), two_decimals(net));
}

// A net of 100 with 120 paid gives 0, not -20.
double amount_due(double net, double paid) { return cents(std::max(0.0, net - paid)); }
