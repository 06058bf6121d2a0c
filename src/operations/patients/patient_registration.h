#pragma once

#include "data/record.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

class Transaction;

// What a saved PatientSavePayload ({patient, sample, report, is_wizard}) became.
struct RegisteredPatient {
    qint64 patient_id = 0;
    std::optional<qint64> sample_row_id;
    std::optional<qint64> report_id;
};

// Stores a new patient and, for the new-report wizard, the first sample with its tests and the
// first report with its links and result rows, in one transaction: on any error nothing of it
// stays and the error propagates (DataError for messages meant for the user).
RegisteredPatient register_new_patient(const Transaction& write, const QVariantMap& payload);

// Writes the columns in `columns` that `patient` holds; every other stored column stays. Commits
// unless the caller's write scope holds it. Throws DataError when the patient is gone.
void update_registered_patient(const Transaction& write, qint64 patient_id, const Record& patient,
                               const QStringList& columns);

// Deletes the patient with everything that goes with it, and commits unless the caller's write
// scope holds it. Throws DataError when the patient is gone, so a delete that removed nothing is
// not reported as done.
void delete_registered_patient(const Transaction& write, qint64 patient_id);
