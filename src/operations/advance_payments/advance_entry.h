#pragma once

#include "data/record.h"

#include <QString>
#include <QVariant>

#include <optional>

class Db;

// One advance as the advance payment screens take it, and its one write.

// Why an entry cannot be stored: the title and text of the warning box.
struct AdvanceRefusal {
    QString title;
    QString message;
};

// The first failing check, in the screens' order: a patient chosen (`patient` is the chosen
// entry's data, null for none), a report chosen (a BillableReport row or null), that report
// without an advance as it was listed, an amount that reads as a finite number (empty text
// counts as 0) and one above zero.
std::optional<AdvanceRefusal> check_advance_entry(const QVariant& patient, const QVariant& report,
                                                  const QString& amount_text);

// The amount of a text check_advance_entry passed.
double advance_amount(const QString& amount_text);

struct AdvanceEntry {
    qint64 patient_id = 0;
    qint64 report_id = 0;
    double amount = 0;
    QString payment_mode;
    // "yyyy-MM-dd".
    QString payment_date;
    QString notes;
};

enum class AdvanceSave { Recorded, Duplicate };

// Whether an advance may be taken for the report at all: not once a receipt bills it, since no
// receipt would deduct it. The save refuses such a report, and the choosers do not offer it.
bool report_takes_advance(Db& conn, qint64 report_id);

// Stores the advance as one write, unless the report has an advance by then, whatever its
// status and whoever stored it: the report is read again inside the write, which holds the
// database's write lock. A report a receipt already bills, or an amount above the report's
// price (its tests as the new-receipt form bills them), is refused with a DataError saying so.
// Nothing stays of a refused or failed save; errors propagate.
AdvanceSave record_advance_payment(Db& conn, const AdvanceEntry& entry);

// Deletes the advance in one write; false when no advance has that id. An advance whose report a
// receipt bills was deducted on it, and is refused with a DataError naming that receipt.
bool delete_advance(Db& conn, qint64 payment_id);

// The refusal of a report that gained an advance after it was listed.
AdvanceRefusal duplicate_at_save();
