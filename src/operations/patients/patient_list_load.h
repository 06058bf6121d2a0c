#pragma once

#include "operations/patients/patient.h"

#include <QList>
#include <QMetaType>
#include <QString>

class Db;

// One row of the patients list: the patient with their collector and centre, the id of their
// newest report (highest id; 0 without one), and whether that report has been shared.
struct PatientRow {
    Patient patient;
    qint64 latest_report_id = 0;
    bool report_shared = false;
};

// One load of the patients list: the 500 newest patients (of those a search finds, with one).
struct PatientList {
    QList<PatientRow> rows;
};

Q_DECLARE_METATYPE(PatientList)

// Runs on the loader's own connection; `search` is list_patients' search. The share links are
// extras: a failure there leaves every report unshared and the load good.
PatientList load_patient_list(Db& conn, const QString& search = {});
