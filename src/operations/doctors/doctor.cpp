/*
 * Converts doctors and hospitals between database records and typed values. Reading takes in more
 * than writing gives back, because some columns are not the form's to change.
 */
#include "operations/doctors/doctor.h"

#include "data/record_ids.h"

// A null text reads as empty and a null commission as 0. The clinic's id goes through optional_id,
// so having no clinic stays distinct from a real id.
Doctor doctor_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = record.value(QStringLiteral("name")).toString(),
        .education = record.value(QStringLiteral("education")).toString(),
        .clinic_id = optional_id(record.value(QStringLiteral("clinic_id"))),
        .clinic_name = record.value(QStringLiteral("clinic_name")).toString(),
        .contact_number = record.value(QStringLiteral("contact_number")).toString(),
        .email = record.value(QStringLiteral("email")).toString(),
        .address = record.value(QStringLiteral("address")).toString(),
        .commission_percent = record.value(QStringLiteral("commission_percent")).toDouble(),
        .created_at = record.value(QStringLiteral("created_at")).toString(),
    };
}

// Leaves out the id, clinic_name and created_at, so a caller that updates a row has to supply the
// id separately. A missing clinic is written as null, not 0.
Record doctor_to_record(const Doctor& doctor)
{
    return {
        {QStringLiteral("name"), doctor.name},
        {QStringLiteral("education"), doctor.education},
        {QStringLiteral("clinic_id"), id_or_null(doctor.clinic_id)},
        {QStringLiteral("contact_number"), doctor.contact_number},
        {QStringLiteral("email"), doctor.email},
        {QStringLiteral("address"), doctor.address},
        {QStringLiteral("commission_percent"), doctor.commission_percent},
    };
}

DoctorHospital doctor_hospital_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = record.value(QStringLiteral("name")).toString(),
    };
}
