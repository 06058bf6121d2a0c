#include "render/invoice/invoice_data.h"

#include "core/utc_stamp.h"
#include "render/settings_values.h"

#include <QVariantList>

#include <cmath>

namespace {

const QString kSampleDate = QStringLiteral("2026-02-28");

QVariantMap sample_item(const QString& name, double price)
{
    return {{QStringLiteral("test_name_snapshot"), name},
            {QStringLiteral("unit_price_snapshot"), price},
            {QStringLiteral("quantity"), 1},
            {QStringLiteral("subtotal"), price}};
}

QString date_text(const QVariantMap& data)
{
    const QString stored = setting_text(data, QStringLiteral("created_at"), QString());
    if (stored.isEmpty()) return kSampleDate;
    const QString local = local_iso_date_of_stamp(stored);
    return local.isEmpty() ? stored.left(10) : local;
}

}  // namespace

QString invoice_money(const QVariantMap& settings, double amount)
{
    QString digits = QString::number(amount, 'f', 2);
    if (digits == QLatin1String("-0.00")) digits = QStringLiteral("0.00");
    return setting_text(settings, QStringLiteral("currency_symbol"), QStringLiteral("\u20B9")) + QLatin1Char(' ')
           + digits;
}

double invoice_amount(const QVariantMap& record, const QString& key, double sample)
{
    const auto found = record.constFind(key);
    if (found == record.constEnd()) return sample;
    if (is_absent(found.value())) return 0;
    bool ok = false;
    const double number = found.value().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

QList<QVariantMap> invoice_items(const QVariantMap& data)
{
    const auto found = data.constFind(QStringLiteral("items"));
    if (found == data.constEnd()) {
        return {sample_item(QStringLiteral("Complete Blood Count (CBC)"), 450.0),
                sample_item(QStringLiteral("Liver Function Test (LFT)"), 800.0),
                sample_item(QStringLiteral("Thyroid Profile (T3, T4, TSH)"), 550.0)};
    }
    QList<QVariantMap> items;
    for (const QVariant& item : found.value().toList()) items.append(item.toMap());
    return items;
}

QString invoice_item_cell(const QVariantMap& settings, const QVariantMap& item, int column)
{
    switch (column) {
    case 0: return setting_text(item, QStringLiteral("test_name_snapshot"), QStringLiteral("Item"));
    case 1: return invoice_money(settings, invoice_amount(item, QStringLiteral("unit_price_snapshot"), 0));
    case 2: {
        const QVariant quantity = item.value(QStringLiteral("quantity"));
        return is_absent(quantity) ? QStringLiteral("1") : value_text(quantity);
    }
    default: return invoice_money(settings, invoice_amount(item, QStringLiteral("subtotal"), 0));
    }
}

QList<QPair<QString, QString>> invoice_patient_fields(const QVariantMap& data)
{
    return {
        {QStringLiteral("Receipt No:"),
         setting_text(data, QStringLiteral("receipt_number"), QStringLiteral("REC-001234"))},
        {QStringLiteral("Date:"), date_text(data)},
        {QStringLiteral("Patient:"),
         setting_text(data, QStringLiteral("patient_name_snapshot"), QStringLiteral("Sample Patient Name"))},
        {QStringLiteral("Status:"),
         setting_text(data, QStringLiteral("payment_status"), QStringLiteral("Paid \u2713"))},
    };
}

QList<InvoiceTotalLine> invoice_total_lines(const QVariantMap& data)
{
    const double sub_total = invoice_amount(data, QStringLiteral("total_amount"), 1800.0);
    const double discount = invoice_amount(data, QStringLiteral("discount"), 100.0);
    const double tax = invoice_amount(data, QStringLiteral("tax"), 0.0);
    const double grand_total = invoice_amount(data, QStringLiteral("grand_total"), 1700.0);
    const double advance = invoice_amount(data, QStringLiteral("advance"), 0.0);

    QList<InvoiceTotalLine> lines{
        {QStringLiteral("Sub Total:"), sub_total},
        {QStringLiteral("Discount:"), discount},
        {QStringLiteral("Tax:"), tax},
    };
    if (std::abs(advance) >= 0.005) lines.append({QStringLiteral("Advance:"), advance});
    lines.append({QStringLiteral("Grand Total:"), grand_total, true});
    lines.append({QStringLiteral("Amount Paid:"), invoice_amount(data, QStringLiteral("amount_paid"), 1700.0)});
    lines.append({QStringLiteral("Amount Due:"), invoice_amount(data, QStringLiteral("due_amount"), 0.0), false, true});
    return lines;
}

bool invoice_is_paid(const QVariantMap& data)
{
    const auto found = data.constFind(QStringLiteral("payment_status"));
    return found == data.constEnd() || value_text(found.value()) == QLatin1String("Paid");
}
