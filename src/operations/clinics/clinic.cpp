/*
 * Converts a clinic between its struct and its four columns, with null texts read as empty and a
 * missing id as 0, which ClinicsService::save takes as a clinic to create.
 */
#include "operations/clinics/clinic.h"

Clinic clinic_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = record.value(QStringLiteral("name")).toString(),
        .address = record.value(QStringLiteral("address")).toString(),
        .contact_number = record.value(QStringLiteral("contact_number")).toString(),
    };
}

Record clinic_to_record(const Clinic& clinic)
{
    return {{QStringLiteral("id"), clinic.id},
            {QStringLiteral("name"), clinic.name},
            {QStringLiteral("address"), clinic.address},
            {QStringLiteral("contact_number"), clinic.contact_number}};
}
