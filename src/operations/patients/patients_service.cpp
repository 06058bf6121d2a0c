#include "operations/patients/patients_service.h"

#include "data/repositories/patients.h"
#include "data/transaction.h"
#include "operations/patients/patient_columns.h"

PatientsService::PatientsService(Db& db) : ServiceBase(db) {}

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

RegisteredPatient PatientsService::register_patient(const PatientRegistration& registration)
{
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
    return delete_each(ids, [](const Transaction& write, qint64 id) { return ::delete_patient(write, id); });
}

std::optional<StoredReport> PatientsService::stored_report(qint64 report_id) const
{
    return load_stored_report(db(), report_id);
}
