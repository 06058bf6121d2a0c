/*
 * Checks patient entries and runs each write through in_one_write, leaving most of the storing to
 * the patient_registration functions. The static checks touch no database and return the first
 * failure as a message, so they can be called before a save. The write methods run the same checks
 * themselves and refuse on what they find.
 */
#include "operations/patients/patients_service.h"

#include "data/repositories/patients.h"
#include "data/transaction.h"
#include "operations/common/country_codes.h"
#include "operations/patients/patient_columns.h"

PatientsService::PatientsService(Db& db) : ServiceBase(db) {}

// The search is captured by value because the read runs later, on another thread, and uses the
// connection handed to it instead of db().
std::function<QVariant()> PatientsService::list_read(const QString& search) const
{
    return read_off_thread([search](Db& conn) { return QVariant::fromValue(load_patient_list(conn, search)); });
}

std::optional<Patient> PatientsService::patient(qint64 patient_id) const
{
    const std::optional<Record> stored = get_patient(db(), patient_id);
    if (!stored) return std::nullopt;
    return patient_from_record(*stored);
}

// With a stored age of 200, handing back 200 passes, but changing it to 180 is checked and
// refused. The first name is checked on every call, stored or not.
ValidationMessage PatientsService::entry_failure(const PatientDraft& patient, const std::optional<PatientDraft>& stored)
{
    const bool age_as_stored = stored && patient.age == stored->age;
    const bool phone_as_stored = stored && patient.phone == stored->phone;
    return first_of({
        required_failure(patient.first_name, QStringLiteral("First Name")),
        patient.age && !age_as_stored ? age_range_failure(*patient.age) : std::nullopt,
        // The dialling code the form put before the number is not counted.
        phone_as_stored ? std::nullopt : phone_failure(number_without_dialling_code(patient.phone)),
    });
}

// The dates are checked whenever a sample or report is given, even for a sample without tests,
// which would not be stored.
ValidationMessage PatientsService::registration_failure(const PatientRegistration& registration)
{
    return first_of({
        entry_failure(registration.patient),
        registration.first_sample
            ? stored_day_failure(registration.first_sample->collection_date, QStringLiteral("Collection date"))
            : std::nullopt,
        registration.first_report
            ? stored_day_failure(registration.first_report->report_date, QStringLiteral("Report date"))
            : std::nullopt,
    });
}

RegisteredPatient PatientsService::register_patient(const PatientRegistration& registration)
{
    refuse_on(registration_failure(registration));
    // Declared outside the lambda, whose own return value is just a bool, so the new ids can be
    // handed back after the write.
    RegisteredPatient registered;
    in_one_write([&](const Transaction& write) {
        registered = register_new_patient(write, registration);
        return true;
    });
    return registered;
}

void PatientsService::update_patient(qint64 patient_id, const PatientDraft& patient)
{
    in_one_write([&](const Transaction& write) {
        // Read in the write, so the values compared are the ones the update replaces.
        const std::optional<Record> stored = get_patient(write.connection(), patient_id);
        // When the patient is gone, the entry is checked in full like a new one, so a bad entry is
        // refused before the missing patient is reported.
        refuse_on(
            entry_failure(patient, stored ? std::optional(patient_draft(patient_from_record(*stored))) : std::nullopt));
        update_registered_patient(write, patient_id, patient);
        return true;
    });
}

void PatientsService::delete_patient(qint64 patient_id)
{
    in_one_write([&](const Transaction& write) {
        delete_registered_patient(write, patient_id);
        return true;
    });
}

int PatientsService::delete_patients(const QList<qint64>& ids)
{
    // The leading :: picks the repository function; without it the name would find the member
    // delete_patient, which opens a write of its own.
    return delete_each(ids, [](const Transaction& write, qint64 id) { return ::delete_patient(write, id); });
}

std::optional<StoredReport> PatientsService::stored_report(qint64 report_id) const
{
    return load_stored_report(db(), report_id);
}
