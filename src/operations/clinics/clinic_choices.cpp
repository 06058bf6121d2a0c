/*
 * Lists the hospitals for a picker and adds one by name, through the service's connection and its
 * in_one_write.
 */
#include "operations/clinics/clinic_choices.h"

#include "data/repositories/clinics.h"
#include "operations/clinics/clinics_service.h"
#include "operations/common/named_rows.h"

NamedChoices clinic_choices(const ClinicsService& clinics)
{
    NamedChoices choices;
    for (const Record& row : list_clinics(clinics.unconverted_connection())) choices.append(named_choice(row));
    return choices;
}

qint64 add_named_clinic(ClinicsService& clinics, const QString& name)
{
    Clinic named;
    named.name = name;
    // Checked before the write opens, so a refused name never starts one.
    refuse_on(ClinicsService::entry_failure(named));
    qint64 id = 0;
    clinics.in_one_write([&](Db& conn) {
        id = create_clinic(conn, {{QStringLiteral("name"), name}});
        return true;
    });
    return id;
}
