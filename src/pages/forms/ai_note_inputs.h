#pragma once

#include "operations/patients/patient.h"
#include "render/results/result_row.h"
#include "services/ai/ai_note_context.h"

#include <QList>
#include <QVariant>

// What a form hands over for a note: the patient's age and gender (never the name) and the
// result rows filled in so far.
struct AiNoteInputs {
    NoteContextPatient patient;
    QList<NoteContextRow> rows;
};

// An age of zero or none counts as not given, like an empty one.
NoteContextPatient note_patient(const QVariant& age, const QVariant& gender);
NoteContextPatient note_patient(const Patient& patient);

// A result row of a form (its name, result, unit, and its reference range or else its bounds as
// low-high) as a row of the test `test_name`.
NoteContextRow note_row(const QString& test_name, const ResultRow& result);
