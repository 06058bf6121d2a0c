/*
 * Loads the patients list in three steps on one connection: the patient rows, the newest report id
 * of each, then which of those reports are shared. The ids gathered in one step feed the next, so
 * the reports and the share links are each asked for once for the whole list, not once per
 * patient.
 */
#include "operations/patients/patient_list_load.h"

#include "core/logging.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/reports.h"
#include "operations/patients/patient_columns.h"

#include <QSet>

#include <exception>

PatientList load_patient_list(Db& conn, const QString& search)
{
    PatientList load;
    const Records patients = list_patients(conn, search);
    if (patients.isEmpty()) return load;

    QList<qint64> patient_ids;
    patient_ids.reserve(patients.size());
    load.rows.reserve(patients.size());
    for (const Record& row : patients) {
        load.rows.append({patient_from_record(row)});
        patient_ids << load.rows.back().patient.id;
    }
    const QHash<qint64, qint64> latest = get_latest_report_ids(conn, patient_ids);
    for (PatientRow& row : load.rows) row.latest_report_id = latest.value(row.patient.id, 0);

    QSet<qint64> shared;
    // Only this read is guarded: an error in the two reads above reaches the caller. On a throw
    // `shared` stays empty and the loop below still runs.
    try {
        shared = shared_report_ids(conn, latest.values());
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.patients")).warning(QString::fromUtf8(error.what()));
    }
    for (PatientRow& row : load.rows)
        row.report_shared = row.latest_report_id != 0 && shared.contains(row.latest_report_id);
    return load;
}
