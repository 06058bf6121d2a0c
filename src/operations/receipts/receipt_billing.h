#pragma once

#include "operations/advance_payments/advance_payment.h"
#include "operations/receipts/bill_figures.h"
#include "operations/receipts/receipt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Db;

// The figures of billing a patient's reports, and what a save takes and gives.

// The active advance payments taken against the billed reports: their sum, and while it is above
// zero one reference per advance, oldest first ("ADV-0007 (Cash, 2024-01-05)").
struct AdvanceDeduction {
    double total = 0;
    QStringList references;
    // The ids of those advances, oldest first.
    QList<qint64> advance_ids;
};
// Reads the deduction; a failing lookup propagates.
AdvanceDeduction read_advance_deduction(Db& conn, const QList<qint64>& report_ids);

// An advance as receipts name it: "ADV-" and its id in at least four digits ("ADV-0007").
QString advance_number(const AdvancePayment& advance);
// Its number, then the mode ("N/A" without one) and the date part of the payment date in
// brackets.
QString advance_reference(const AdvancePayment& advance);

// A bill as the new-receipt form holds it at the save: the lines as they are stored (each with
// its report and rounded subtotal), the typed discounts and tax, and the payment.
struct ReceiptEntry {
    std::optional<qint64> patient_id;
    QString patient_name;
    QList<ReceiptItem> items;
    double flat_discount = 0;
    double discount_percent = 0;
    double tax_percent = 0;
    QString payment_status;
    QString payment_mode;
    // What the user typed as paid; read for any status but "Paid" and "Unpaid".
    double typed_paid = 0;
};

// What a save stored, or why it stored nothing.
struct ReceiptSave {
    // A refusal of what the user typed, naming the field; empty once the receipt is stored.
    QString refusal;
    qint64 receipt_id = 0;
    AdvanceDeduction advance;
    BillFigures figures;
    double paid = 0;
    double due = 0;
};
