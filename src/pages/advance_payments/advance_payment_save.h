#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class AdvancesService;
class QWidget;

// An advance as the form or the quick dialog holds it when the user saves.
struct TypedAdvance {
    // The chosen entries' data: the patient's id and the AdvanceReport, null for none.
    QVariant patient;
    QVariant report;
    QString amount_text;
    QString payment_mode;
    QDate payment_date;
    QString notes;
};

// The save of both screens, under the create right of advance_payments: checks the entry and
// stores it, showing over `parent` the refusal ("Access Denied", a check's warning, "Duplicate"
// when the report gained an advance meanwhile) or the failure ("Validation Error" for a message
// written for the user, else "Error" / "Failed to save: " and the error). True once the advance
// is stored and "Advance payment saved!" shown; false leaves the database as it was.
bool save_typed_advance(QWidget* parent, AdvancesService& advances, const TypedAdvance& typed);
