#pragma once

#include "render/invoice/invoice_receipt.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// The texts and figures of an invoice, read from the receipt it shows.

// An amount as the invoice prints it: the design's currency symbol, one blank, the amount with
// exactly two decimals and no grouping ("₹ 1234.50", "₹ -5.00").
QString invoice_money(const QVariantMap& settings, double amount);

// The text of an item's cell in column 0 to 3: name, unit price, quantity, amount.
QString invoice_item_cell(const QVariantMap& settings, const InvoiceLine& line, int column);

// The "Label:", value pairs of the patient block: receipt number, date, patient, status.
QList<QPair<QString, QString>> invoice_patient_fields(const InvoiceReceipt& receipt);

// The totals box's lines, label and amount, from the stored figures. The tax is the amount the
// receipt stored; an "Advance:" line shows the advance deducted before the grand total when that
// is not zero, so the printed lines add up.
struct InvoiceTotalLine {
    QString label;
    double amount;
    bool grand_total = false;
    bool amount_due = false;
    // Taken off the lines above it rather than added.
    bool deducted = false;
};
QList<InvoiceTotalLine> invoice_total_lines(const InvoiceReceipt& receipt);

// A total line's amount as printed: a deduction after a minus sign ("− ₹ 200.00").
QString invoice_total_text(const QVariantMap& settings, const InvoiceTotalLine& line);

// Whether the receipt is paid in full: its status is exactly "Paid", or it is the sample.
bool invoice_is_paid(const InvoiceReceipt& receipt);
