/*
 * Turns patient data and result rows into the trimmed texts an AI note's context is built from.
 */
#include "pages/forms/ai_note_inputs.h"

NoteContextPatient note_patient(const QVariant& age, const QVariant& gender)
{
    QString age_text = age.toString().trimmed();
    if (age_text == QLatin1String("0")) age_text.clear();
    return {age_text, gender.toString().trimmed()};
}

NoteContextPatient note_patient(const Patient& patient)
{
    // A missing age becomes an invalid QVariant, whose text is empty.
    return note_patient(patient.age ? QVariant(*patient.age) : QVariant(), patient.gender);
}

NoteContextRow note_row(const QString& test_name, const ResultRow& result)
{
    NoteContextRow row;
    row.test_name = test_name;
    row.parameter_name = result.parameter_name.trimmed();
    row.value = result.result_value.trimmed();
    row.unit = result.unit.trimmed();
    row.reference = result.reference_range.trimmed();
    const QString low = result.reference_low.trimmed();
    const QString high = result.reference_high.trimmed();
    // A written reference range wins over the bounds; without one, bounds 3.5 and 5.1 give
    // "3.5-5.1", and no bounds leave it empty.
    if (row.reference.isEmpty() && !(low.isEmpty() && high.isEmpty())) row.reference = low + QLatin1Char('-') + high;
    return row;
}
