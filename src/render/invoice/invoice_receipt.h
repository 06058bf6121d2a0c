#pragma once

#include <QList>
#include <QString>

#include <optional>

// One line of the invoice's items table: a test at the price it was billed at.
struct InvoiceLine {
    QString test_name = QStringLiteral("Item");
    double unit_price = 0;
    qint64 quantity = 1;
    double subtotal = 0;

    bool operator==(const InvoiceLine&) const = default;
};

// What an invoice shows of one receipt. Each member starts as the sample invoice's, so a
// receipt left as constructed is the sample the designers show, and one that sets only some
// members shows the sample's values for the rest.
struct InvoiceReceipt {
    QString receipt_number = QStringLiteral("REC-001234");
    // The UTC stamp of the save, as stored; empty prints the sample's date.
    QString created_at;
    QString patient_name = QStringLiteral("Sample Patient Name");
    // None on the sample, which prints "Paid ✓" and counts as paid in full.
    std::optional<QString> payment_status;
    // The sum of the lines before discount and tax.
    double subtotal = 1800.0;
    double discount = 100.0;
    double tax = 0.0;
    // The advance deducted before the grand total.
    double advance = 0.0;
    double grand_total = 1700.0;
    double amount_paid = 1700.0;
    double due_amount = 0.0;
    QList<InvoiceLine> lines = sample_lines();

    static QList<InvoiceLine> sample_lines();

    bool operator==(const InvoiceReceipt&) const = default;
};
