#pragma once

#include "data/record.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;

// The database side of billing a patient's reports.

// The active advance payments taken against the billed reports: their sum, and while it is above
// zero one reference per advance, oldest first ("ADV-0007 (Cash, 2024-01-05)").
struct AdvanceDeduction {
    double total = 0;
    QStringList references;
};
// A lookup that fails counts as no advance.
AdvanceDeduction advance_deduction(Db& conn, const QList<qint64>& report_ids);

// An advance as receipts name it: "ADV-" and its id in at least four digits ("ADV-0007").
QString advance_number(const Record& advance);
// Its number, then the mode ("N/A" without one) and the date part of the payment date in
// brackets.
QString advance_reference(const Record& advance);

// Stores the receipt and its lines as the one write of the user's save and returns its id; on
// any error nothing of it stays and the error propagates, a DataError naming the report when one
// of the lines bills a report that a stored receipt already bills.
qint64 save_receipt(Db& conn, const Record& receipt, const Records& items);
