#pragma once

#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/patients/patient_list_load.h"
#include "operations/patients/patient_registration.h"
#include "operations/reports/stored_report_pages.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The front desk's patients: the list, the registration of a new patient (with, from the
// new-report wizard, their first sample and report), the correction of one, and their removal
// with everything that goes with them. Each write commits, or throws with the database as it was.
class PatientsService : public ServiceBase {
public:
    explicit PatientsService(Db& db);

    // The list's read for a loader's pool thread: its value holds a PatientList of the 500 newest
    // patients, of those `search` finds when it is not empty.
    std::function<QVariant()> list_read(const QString& search) const;

    // The patient as stored now; none when they are gone.
    std::optional<Patient> patient(qint64 patient_id) const;
    // What the patient form refuses: no first name, an age outside 0 to 150, a phone number
    // (its dialling code aside) with too few or too many digits. The first such message, or nothing.
    // For an edit, `stored` is the patient as stored: an age or a phone handed back as stored is
    // not checked again, so a row an older version stored stays editable.
    static ValidationMessage entry_failure(const PatientDraft& patient,
                                           const std::optional<PatientDraft>& stored = std::nullopt);
    // entry_failure of the patient, then a first sample's collection date or a first report's
    // date that is blank or no yyyy-MM-dd calendar day.
    static ValidationMessage registration_failure(const PatientRegistration& registration);
    // Stores a new patient (and the wizard's sample and report). What registration_failure finds
    // is refused with a DataError of its message, writing nothing.
    RegisteredPatient register_patient(const PatientRegistration& registration);
    // Writes what the patient form edits to the stored patient; DataError when they are gone, and
    // for what entry_failure finds against the stored patient, writing nothing.
    void update_patient(qint64 patient_id, const PatientDraft& patient);
    // Deletes the patient with their samples and reports; DataError when they are gone.
    void delete_patient(qint64 patient_id);
    // Deletes the patients `ids` with their samples and reports in one write, each on its own
    // (ServiceBase::delete_each): the number that stayed.
    int delete_patients(const QList<qint64>& ids);

    // The stored report behind a row's PDF, print and share buttons, with what it prints; none
    // when it is gone.
    std::optional<StoredReport> stored_report(qint64 report_id) const;
};
