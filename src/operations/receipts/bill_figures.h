#pragma once

#include <QString>
#include <QStringList>

// The money of one bill as the new-receipt form shows and stores it. Every figure is rounded
// to cents as it is shown, and the grand total is made of the rounded parts, so the lines of the
// printed bill add up to it exactly.

struct BillInputs {
    // The sum of the lines' rounded subtotals.
    double subtotal = 0;
    double flat_discount = 0;
    double discount_percent = 0;
    double tax_percent = 0;
    // The active advance payments of the billed reports.
    double advance = 0;
};

struct BillFigures {
    double subtotal = 0;
    // The flat discount plus the percentage of the subtotal.
    double discount = 0;
    // The tax percentage of what the discount leaves.
    double tax = 0;
    // After discount and tax, before the advance.
    double grand_total = 0;
    // The grand total less the advance: what the receipt bills.
    double net = 0;
    // Empty for a bill that can be stored. A negative flat discount, or a discount or tax
    // percentage outside 0 to 100, is refused naming the field; a discount above the subtotal, or
    // an advance above the grand total, naming both amounts. The figures after a refusal stay 0.
    QString refusal;
};

BillFigures bill_figures(const BillInputs& inputs);

// The payment statuses a receipt takes, in the form's order.
extern const QStringList PAYMENT_STATUSES;

// The amount the payment status implies: all of `net` for "Paid", nothing for "Unpaid", and
// what the user typed for any other status.
double paid_for_status(const QString& status, double net, double typed_paid);

// Empty when `paid` is within what the receipt bills (`net`); else the refusal naming both.
QString overpayment_refusal(double paid, double net);

// What is left to pay, never below 0.
double amount_due(double net, double paid);

// `amount` rounded to cents exactly as its two-decimal text shows it.
double cents(double amount);
