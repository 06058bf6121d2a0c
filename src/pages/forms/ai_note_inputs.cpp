#include "pages/forms/ai_note_inputs.h"

namespace {

QString text_of(const QVariantMap& map, const QString& key) { return map.value(key).toString().trimmed(); }

}  // namespace

NoteContextPatient note_patient(const QVariant& age, const QVariant& gender)
{
    QString age_text = age.toString().trimmed();
    if (age_text == QLatin1String("0")) age_text.clear();
    return {age_text, gender.toString().trimmed()};
}

NoteContextPatient note_patient(const Patient& patient)
{
    return note_patient(patient.age ? QVariant(*patient.age) : QVariant(), patient.gender);
}

NoteContextRow note_row(const QString& test_name, const QVariantMap& result)
{
    NoteContextRow row;
    row.test_name = test_name;
    row.parameter_name = text_of(result, QStringLiteral("parameter_name"));
    row.value = text_of(result, QStringLiteral("result_value"));
    if (row.value.isEmpty()) row.value = text_of(result, QStringLiteral("value"));
    row.unit = text_of(result, QStringLiteral("unit"));
    row.reference = text_of(result, QStringLiteral("reference_range"));
    const QString low = text_of(result, QStringLiteral("reference_low"));
    const QString high = text_of(result, QStringLiteral("reference_high"));
    if (row.reference.isEmpty() && !(low.isEmpty() && high.isEmpty())) row.reference = low + QLatin1Char('-') + high;
    return row;
}
