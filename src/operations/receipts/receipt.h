#pragma once

#include "data/record.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// One line of a stored receipt: a test at the price it was billed at.
struct ReceiptItem {
    std::optional<qint64> test_id;
    // The report the line bills; none for a line whose report was deleted.
    std::optional<qint64> report_id;
    QString test_name;
    double unit_price = 0;
    qint64 quantity = 1;
    double subtotal = 0;
};

// A stored receipt as the billing screens, the printed bill and its HTML form read it. The
// figures are those the save stored: `grand_total` is what the receipt bills after the advance.
struct Receipt {
    qint64 id = 0;
    QString receipt_number;
    std::optional<qint64> patient_id;
    QString patient_name;
    // The sum of the lines before discount and tax.
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double grand_total = 0;
    QString payment_status;
    double amount_paid = 0;
    double due_amount = 0;
    QString payment_mode;
    // The UTC stamp of the save, as stored.
    QString created_at;
    // Empty for a receipt read without its lines (the receipts list).
    QList<ReceiptItem> items;

    // The advance deducted when the receipt was stored: what its grand total lacks of subtotal,
    // discount and tax, in cents. Negative only for figures the program never stores.
    double advance_deducted() const;
    // The reports its lines bill, in line order.
    QList<qint64> report_ids() const;
};

Q_DECLARE_METATYPE(Receipt)

// The receipts table's row (with its lines under "items" when it has them) and back; the two
// hold the same values, a missing line list being an empty one.
Receipt receipt_from_record(const Record& record);
Record receipt_to_record(const Receipt& receipt);

// A receipt_items row and back; to_record leaves out the row's own id and receipt_id, which the
// store gives it.
ReceiptItem receipt_item_from_record(const Record& record);
Record receipt_item_to_record(const ReceiptItem& item);
