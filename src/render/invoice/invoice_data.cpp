/*
 * Turns a receipt into the labels and texts an invoice page prints: item cells, patient fields and
 * total lines. Amounts pass through printable() before invoice_money() formats them, and the total
 * lines carry numbers already cleaned this way, which invoice_total_text() turns into text.
 */
#include "render/invoice/invoice_data.h"

#include "core/utc_stamp.h"
#include "render/settings_values.h"

#include <cmath>

namespace {

const QString kSampleDate = QStringLiteral("2026-02-28");

QString date_text(const InvoiceReceipt& receipt)
{
    if (receipt.created_at.isEmpty()) return kSampleDate;
    const QString local = local_iso_date_of_stamp(receipt.created_at);
    // A stamp that yields no local date shows its first ten characters instead.
    return local.isEmpty() ? receipt.created_at.left(10) : local;
}

// A figure the page can print: one that is not finite shows as 0.
double printable(double amount) { return std::isfinite(amount) ? amount : 0; }

}  // namespace

QList<InvoiceLine> InvoiceReceipt::sample_lines()
{
    return {{QStringLiteral("Complete Blood Count (CBC)"), 450.0, 1, 450.0},
            {QStringLiteral("Liver Function Test (LFT)"), 800.0, 1, 800.0},
            {QStringLiteral("Thyroid Profile (T3, T4, TSH)"), 550.0, 1, 550.0}};
}

QString invoice_money(const QVariantMap& settings, double amount)
{
    QString digits = QString::number(amount, 'f', 2);
    // A tiny negative such as -0.004 rounds to -0.00; the sign is dropped so that it prints as a
    // plain zero.
    if (digits == QLatin1String("-0.00")) digits = QStringLiteral("0.00");
    return setting_text(settings, QStringLiteral("currency_symbol"), QStringLiteral("\u20B9")) + QLatin1Char(' ')
           + digits;
}

QString invoice_item_cell(const QVariantMap& settings, const InvoiceLine& line, int column)
{
    switch (column) {
    case 0: return line.test_name;
    case 1: return invoice_money(settings, printable(line.unit_price));
    case 2: return QString::number(line.quantity);
    default: return invoice_money(settings, printable(line.subtotal));
    }
}

QList<QPair<QString, QString>> invoice_patient_fields(const InvoiceReceipt& receipt)
{
    return {
        {QStringLiteral("Receipt No:"), receipt.receipt_number},
        {QStringLiteral("Date:"), date_text(receipt)},
        {QStringLiteral("Patient:"), receipt.patient_name},
        {QStringLiteral("Status:"), receipt.payment_status.value_or(QStringLiteral("Paid \u2713"))},
    };
}

QList<InvoiceTotalLine> invoice_total_lines(const InvoiceReceipt& receipt)
{
    const double advance = printable(receipt.advance);
    QList<InvoiceTotalLine> lines{
        {QStringLiteral("Sub Total:"), printable(receipt.subtotal)},
        {QStringLiteral("Discount:"), printable(receipt.discount)},
        {QStringLiteral("Tax:"), printable(receipt.tax)},
    };
    // An advance that would print as 0.00 gets no line: 0.004 is left out, 0.01 is shown.
    if (std::abs(advance) >= 0.005)
        lines.append({.label = QStringLiteral("Advance:"), .amount = advance, .deducted = true});
    lines.append({QStringLiteral("Grand Total:"), printable(receipt.grand_total), true});
    lines.append({QStringLiteral("Amount Paid:"), printable(receipt.amount_paid)});
    lines.append({QStringLiteral("Amount Due:"), printable(receipt.due_amount), false, true});
    return lines;
}

QString invoice_total_text(const QVariantMap& settings, const InvoiceTotalLine& line)
{
    const QString money = invoice_money(settings, line.amount);
    // The minus goes before the currency symbol and the number keeps its own sign, so with the
    // default symbol an advance of 100 prints as − ₹ 100.00.
    return line.deducted ? QStringLiteral("\u2212 ") + money : money;
}

bool invoice_is_paid(const InvoiceReceipt& receipt)
{
    // A receipt without a status counts as paid, in line with the text invoice_patient_fields()
    // shows for it; otherwise only the exact word Paid counts.
    return !receipt.payment_status || *receipt.payment_status == QLatin1String("Paid");
}
