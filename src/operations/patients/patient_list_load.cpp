#include "operations/patients/patient_list_load.h"

#include "core/logging.h"
#include "data/connection.h"
#include "data/repositories/patients.h"
#include "data/repositories/report_share_links.h"

#include <QStringList>

#include <exception>

namespace {

// "?, ?, ?" for a bound list of `count` values.
QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

PatientListLoad load_patient_list(Db& conn, const QString& search)
{
    PatientListLoad load;
    load.patients_list = list_patients(conn, search);
    if (load.patients_list.isEmpty()) return load;

    QVariantList patient_ids;
    patient_ids.reserve(load.patients_list.size());
    for (const Record& patient : load.patients_list) patient_ids << patient.value(QStringLiteral("id"));
    const QList<Row> latest = conn.rows(QStringLiteral("SELECT patient_id, MAX(id) AS latest_id FROM reports "
                                                       "WHERE patient_id IN (%1) GROUP BY patient_id")
                                            .arg(placeholders(patient_ids.size())),
                                        patient_ids);
    QList<qint64> report_ids;
    for (const Row& row : latest) {
        load.latest_report_map.insert(row.value(0).toLongLong(), row.value(1).toLongLong());
        report_ids << row.value(1).toLongLong();
    }

    try {
        load.shared_set = shared_report_ids(conn, report_ids);
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.patients")).warning(QString::fromUtf8(error.what()));
    }
    return load;
}
