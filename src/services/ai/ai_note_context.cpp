/*
 * Turns a patient's details and result rows into plain text, with the rows gathered under their
 * tests.
 */
#include "services/ai/ai_note_context.h"

#include <QStringList>

namespace {

QString row_line(const NoteContextRow& row)
{
    // An empty unit leaves one blank at the end, and an empty value as well leaves two. They are
    // cut before the reference is added, so a row with neither ends at its colon.
    QString line =
        QStringLiteral("  - ") + row.parameter_name + QStringLiteral(": ") + row.value + QLatin1Char(' ') + row.unit;
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    if (!row.reference.isEmpty()) line += QStringLiteral("  (Reference: ") + row.reference + QLatin1Char(')');
    return line;
}

QString group_of(const NoteContextRow& row)
{
    return row.test_name.isEmpty() ? QStringLiteral("General") : row.test_name;
}

}  // namespace

QString build_note_context(const NoteContextPatient& patient, const QList<NoteContextRow>& rows)
{
    QStringList lines;
    if (!patient.age.isEmpty() || !patient.gender.isEmpty()) {
        lines << QStringLiteral("Age: ") + patient.age + QStringLiteral(" years, Gender: ") + patient.gender;
    }
    QStringList tests;
    for (const NoteContextRow& row : rows) {
        // Rows of one test need not be neighbours: tests A, B, A give the groups A and B, with
        // both A rows under the first.
        if (!tests.contains(group_of(row))) tests << group_of(row);
    }
    for (const QString& test : std::as_const(tests)) {
        lines << QStringLiteral("\nTest: ") + test;
        for (const NoteContextRow& row : rows) {
            if (group_of(row) == test && !row.parameter_name.isEmpty()) lines << row_line(row);
        }
    }
    return lines.join(QLatin1Char('\n'));
}
