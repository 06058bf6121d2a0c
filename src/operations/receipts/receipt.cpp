/*
 * Maps a receipt and its lines between records and the typed Receipt, and derives the deducted
 * advance and the billed report ids from it. Some names differ between the two sides: subtotal is
 * the total_amount column, and names and unit prices sit in snapshot columns. The lines travel
 * inside the receipt's record as a list of maps under "items". Reading and writing must use the
 * same keys, or a value is lost on the way through.
 */
#include "operations/receipts/receipt.h"

#include "data/record_ids.h"
#include "operations/receipts/bill_figures.h"

#include <QVariantList>

// The advance has no field of its own and is worked back from the others. With subtotal 250,
// discount 22.50 and tax 18.20 the bill comes to 245.70, so a grand_total of 145.70 means 100 was
// deducted. The grand_total here is therefore the amount after the advance, unlike the one in
// BillFigures, which is before it.
double Receipt::advance_deducted() const { return cents(subtotal - discount + tax - grand_total); }

// Ids come in line order and may repeat: a report billed with three tests on three lines is listed
// three times. Lines without a report are skipped.
QList<qint64> Receipt::report_ids() const
{
    QList<qint64> ids;
    for (const ReceiptItem& item : items) {
        if (item.report_id) ids << *item.report_id;
    }
    return ids;
}

// The line's subtotal is taken as stored, not worked out again from price and quantity.
ReceiptItem receipt_item_from_record(const Record& record)
{
    return {
        .test_id = optional_id(record.value(QStringLiteral("test_id"))),
        .report_id = optional_id(record.value(QStringLiteral("report_id"))),
        .test_name = record.value(QStringLiteral("test_name_snapshot")).toString(),
        .unit_price = record.value(QStringLiteral("unit_price_snapshot")).toDouble(),
        .quantity = record.value(QStringLiteral("quantity")).toLongLong(),
        .subtotal = record.value(QStringLiteral("subtotal")).toDouble(),
    };
}

Record receipt_item_to_record(const ReceiptItem& item)
{
    return {
        {QStringLiteral("test_id"), id_or_null(item.test_id)},
        {QStringLiteral("report_id"), id_or_null(item.report_id)},
        {QStringLiteral("test_name_snapshot"), item.test_name},
        {QStringLiteral("unit_price_snapshot"), item.unit_price},
        {QStringLiteral("quantity"), item.quantity},
        {QStringLiteral("subtotal"), item.subtotal},
    };
}

// The amounts are likewise read as stored, so the due amount is not recalculated from what was
// paid.
Receipt receipt_from_record(const Record& record)
{
    Receipt receipt{
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .receipt_number = record.value(QStringLiteral("receipt_number")).toString(),
        .patient_id = optional_id(record.value(QStringLiteral("patient_id"))),
        .patient_name = record.value(QStringLiteral("patient_name_snapshot")).toString(),
        .subtotal = record.value(QStringLiteral("total_amount")).toDouble(),
        .discount = record.value(QStringLiteral("discount")).toDouble(),
        .tax = record.value(QStringLiteral("tax")).toDouble(),
        .grand_total = record.value(QStringLiteral("grand_total")).toDouble(),
        .payment_status = record.value(QStringLiteral("payment_status")).toString(),
        .amount_paid = record.value(QStringLiteral("amount_paid")).toDouble(),
        .due_amount = record.value(QStringLiteral("due_amount")).toDouble(),
        .payment_mode = record.value(QStringLiteral("payment_mode")).toString(),
        .created_at = record.value(QStringLiteral("created_at")).toString(),
        .items = {},
    };
    // A record without "items" gives an empty list here, so a receipt row read on its own becomes
    // a receipt with no lines.
    for (const QVariant& item : record.value(QStringLiteral("items")).toList()) {
        receipt.items << receipt_item_from_record(item.toMap());
    }
    return receipt;
}

// The deducted advance is not written; after reading back, advance_deducted finds it again from
// subtotal, discount, tax and grand total, so these four must be kept together.
Record receipt_to_record(const Receipt& receipt)
{
    QVariantList items;
    for (const ReceiptItem& item : receipt.items) items << receipt_item_to_record(item);
    return {
        {QStringLiteral("id"), receipt.id},
        {QStringLiteral("receipt_number"), receipt.receipt_number},
        {QStringLiteral("patient_id"), id_or_null(receipt.patient_id)},
        {QStringLiteral("patient_name_snapshot"), receipt.patient_name},
        {QStringLiteral("total_amount"), receipt.subtotal},
        {QStringLiteral("discount"), receipt.discount},
        {QStringLiteral("tax"), receipt.tax},
        {QStringLiteral("grand_total"), receipt.grand_total},
        {QStringLiteral("payment_status"), receipt.payment_status},
        {QStringLiteral("amount_paid"), receipt.amount_paid},
        {QStringLiteral("due_amount"), receipt.due_amount},
        {QStringLiteral("payment_mode"), receipt.payment_mode},
        {QStringLiteral("created_at"), receipt.created_at},
        {QStringLiteral("items"), items},
    };
}
