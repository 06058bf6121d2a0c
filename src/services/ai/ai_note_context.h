#pragma once

#include <QList>
#include <QString>

// The plain-text context a report note is written from. It carries the patient's age and gender
// but never the name: a provider outside the laboratory has no need of it.

struct NoteContextPatient {
    QString age;
    QString gender;
};

struct NoteContextRow {
    QString test_name;  // empty: listed under "General"
    QString parameter_name;
    QString value;
    QString unit;
    QString reference;
};

// "Age: <age> years, Gender: <gender>" when either is known; then per test, in the order tests
// first appear, a blank line, "Test: <name>" and one "  - name: value unit  (Reference: r)" line
// per row with a parameter name.
QString build_note_context(const NoteContextPatient& patient, const QList<NoteContextRow>& rows);
