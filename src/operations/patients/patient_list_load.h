#pragma once

#include "data/record.h"

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>

class Db;

// One load of the patients list: the 500 newest patients (of those a search finds, with one)
// with their collector and centre, the newest report (highest id) of each listed patient that
// has one, and which of those reports have been shared.
struct PatientListLoad {
    Records patients_list;
    QHash<qint64, qint64> latest_report_map;
    QSet<qint64> shared_set;
};

Q_DECLARE_METATYPE(PatientListLoad)

// Runs on the loader's own connection; `search` is list_patients' search. The share links are
// extras: a failure there leaves shared_set empty and the load good.
PatientListLoad load_patient_list(Db& conn, const QString& search = {});
