/*
 * Builds the texts shown for a patient's name, collector and registration day from the stored
 * fields.
 */
#include "pages/patients/patient_cells.h"

#include "core/utc_stamp.h"

QString patient_display_name(const Patient& patient)
{
    const QString names = patient.first_name + QLatin1Char(' ') + patient.last_name;
    // Trimming removes the joining blank left at either end when a part is empty: no last name
    // gives "Ann", not "Ann ".
    return (patient.title.isEmpty() ? names : patient.title + QLatin1Char(' ') + names).trimmed();
}

QString patient_collector_name(const Patient& patient)
{
    return (patient.collector_first_name + QLatin1Char(' ') + patient.collector_last_name).trimmed();
}

QString patient_registered_text(const QString& created_at)
{
    if (created_at.isEmpty()) return QStringLiteral("Unknown");
    const QString day = local_date_of_stamp(created_at);
    return day.isEmpty() ? created_at.left(10) : day;
}
