#pragma once

#include "data/record.h"
#include "operations/receipts/bill_figures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Db;

// The database side of billing a patient's reports.

// The active advance payments taken against the billed reports: their sum, and while it is above
// zero one reference per advance, oldest first ("ADV-0007 (Cash, 2024-01-05)").
struct AdvanceDeduction {
    double total = 0;
    QStringList references;
    // The ids of those advances, oldest first.
    QList<qint64> advance_ids;
};
// A lookup that fails counts as no advance.
AdvanceDeduction advance_deduction(Db& conn, const QList<qint64>& report_ids);

// An advance as receipts name it: "ADV-" and its id in at least four digits ("ADV-0007").
QString advance_number(const Record& advance);
// Its number, then the mode ("N/A" without one) and the date part of the payment date in
// brackets.
QString advance_reference(const Record& advance);

// A bill as the new-receipt form holds it at the save: the lines as they are stored (each with
// its report_id and rounded subtotal), the typed discounts and tax, and the payment.
struct ReceiptEntry {
    QVariant patient_id;
    QString patient_name;
    Records items;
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

// Stores the receipt and its lines as the one write of the user's save. The advances of the
// billed reports are read inside that write, so one recorded after the form showed its figures
// is deducted all the same, and the figures are worked out from them there; the advances are
// tied to the stored receipt. A bill whose figures are refused, and an amount paid above what
// the receipt bills, are refused. On any error nothing of it stays and the error propagates, a
// DataError naming the report when one of the lines bills a report that a stored receipt
// already bills.
ReceiptSave save_receipt(Db& conn, const ReceiptEntry& entry);
