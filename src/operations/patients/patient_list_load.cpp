#include "operations/patients/patient_list_load.h"

#include "core/logging.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/reports.h"

#include <exception>

PatientListLoad load_patient_list(Db& conn, const QString& search)
{
    PatientListLoad load;
    load.patients_list = list_patients(conn, search);
    if (load.patients_list.isEmpty()) return load;

    QList<qint64> patient_ids;
    patient_ids.reserve(load.patients_list.size());
    for (const Record& patient : load.patients_list) patient_ids << patient.value(QStringLiteral("id")).toLongLong();
    load.latest_report_map = get_latest_report_ids(conn, patient_ids);

    try {
        load.shared_set = shared_report_ids(conn, load.latest_report_map.values());
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.patients")).warning(QString::fromUtf8(error.what()));
    }
    return load;
}
