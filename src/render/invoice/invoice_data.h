#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// What an invoice shows of one receipt: the receipt's row with its item rows under `items`,
// as the receipts repository returns it, and under `advance` the advance it deducted. Every
// key may be missing and then shows its sample value, so an empty map is a complete sample
// invoice. A key that is present but holds no number shows as 0 where a number belongs.

// An amount as the invoice prints it: the design's currency symbol, one blank, the amount with
// exactly two decimals and no grouping ("₹ 1234.50", "₹ -5.00").
QString invoice_money(const QVariantMap& settings, double amount);

// The number under `key`: `sample` when the key is missing, 0 when it holds null, text that is
// no number or a value that is not finite.
double invoice_amount(const QVariantMap& record, const QString& key, double sample);

// The receipt's item rows, or the three sample items when it has no `items` key.
QList<QVariantMap> invoice_items(const QVariantMap& data);

// The text of an item's cell in column 0 to 3: name, unit price, quantity, amount.
QString invoice_item_cell(const QVariantMap& settings, const QVariantMap& item, int column);

// The "Label:", value pairs of the patient block: receipt number, date, patient, status.
QList<QPair<QString, QString>> invoice_patient_fields(const QVariantMap& data);

// The totals box's lines, label and amount, from the stored figures. The tax is the amount the
// receipt stored; an "Advance:" line shows the advance deducted before the grand total when that
// is not zero, so the printed lines add up.
struct InvoiceTotalLine {
    QString label;
    double amount;
    bool grand_total = false;
    bool amount_due = false;
};
QList<InvoiceTotalLine> invoice_total_lines(const QVariantMap& data);

// Whether the receipt is paid in full: its status is exactly "Paid", or it is the sample.
bool invoice_is_paid(const QVariantMap& data);
