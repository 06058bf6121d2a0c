/*
 * Converts between a patients row, keyed by column name, the typed Patient, and the PatientDraft
 * the form edits. The collector and centre names are read from a joined row but not written back,
 * since they belong to other tables. Chaining patient_from_record and patient_draft gives a stored
 * row as the form sees it.
 */
#include "operations/patients/patient_columns.h"

namespace {

// A missing column and a NULL both come out as an empty string, so a caller cannot tell them
// apart.
QString text_at(const Record& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

bool is_empty(const QVariant& value) { return !value.isValid() || value.isNull() || value.toString().isEmpty(); }

}  // namespace

Patient patient_from_record(const Record& row)
{
    Patient patient;
    patient.id = row.value(QStringLiteral("id")).toLongLong();
    patient.title = text_at(row, "title");
    patient.first_name = text_at(row, "first_name");
    patient.last_name = text_at(row, "last_name");
    patient.dob = text_at(row, "dob");
    // An age that is null, empty or not a number, such as "abc", leaves patient.age unset; a
    // stored 0 stays a real age of 0.
    const QVariant age = row.value(QStringLiteral("age"));
    bool is_number = false;
    const int years = age.toInt(&is_number);
    if (!is_empty(age) && is_number) patient.age = years;
    patient.gender = text_at(row, "gender");
    patient.phone = text_at(row, "phone");
    patient.email = text_at(row, "email");
    patient.address = text_at(row, "address");
    const QVariant collector = row.value(QStringLiteral("collector_id"));
    // Without this check a patient with no collector would point at collector 0, because
    // toLongLong gives 0 for a null.
    if (!is_empty(collector)) patient.collector_id = collector.toLongLong();
    patient.created_at = text_at(row, "created_at");
    patient.collector_first_name = text_at(row, "collector_first_name");
    patient.collector_last_name = text_at(row, "collector_last_name");
    patient.collector_center_name = text_at(row, "collector_center_name");
    return patient;
}

Record patient_to_record(const Patient& patient)
{
    return {
        {QStringLiteral("id"), patient.id},
        {QStringLiteral("title"), patient.title},
        {QStringLiteral("first_name"), patient.first_name},
        {QStringLiteral("last_name"), patient.last_name},
        {QStringLiteral("dob"), patient.dob},
        {QStringLiteral("age"), patient.age ? QVariant(*patient.age) : QVariant()},
        {QStringLiteral("gender"), patient.gender},
        {QStringLiteral("phone"), patient.phone},
        {QStringLiteral("email"), patient.email},
        {QStringLiteral("address"), patient.address},
        {QStringLiteral("collector_id"), patient.collector_id ? QVariant(*patient.collector_id) : QVariant()},
        {QStringLiteral("created_at"), patient.created_at},
    };
}

// Date of birth, e-mail and registration stamp are left out, so comparing two drafts cannot see a
// change in them. The age widens from int to qint64 to match the draft's type.
PatientDraft patient_draft(const Patient& patient)
{
    return {
        .title = patient.title,
        .first_name = patient.first_name,
        .last_name = patient.last_name,
        .age = patient.age ? std::optional<qint64>(*patient.age) : std::nullopt,
        .gender = patient.gender,
        .phone = patient.phone,
        .address = patient.address,
        .collector_id = patient.collector_id,
    };
}
