#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// One advance as the advance payment screens take it, and the checks before it is stored.

// Why an entry cannot be stored: the title and text of the warning box.
struct AdvanceRefusal {
    QString title;
    QString message;
};

// The first failing check, in the screens' order: a patient chosen (`patient` is the chosen
// entry's data, null for none), a report chosen (an AdvanceReport or null), that report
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

// The refusal of a report that gained an advance after it was listed.
AdvanceRefusal duplicate_at_save();
