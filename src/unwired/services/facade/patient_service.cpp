#include "unwired/services/facade/patient_service.h"

#include "data/per_call_connection.h"
#include "data/repositories/patients.h"
#include "unwired/services/facade/own_connection.h"

Records PatientService::list() const { return list_patients(*get_connection()); }

qint64 PatientService::create(const Record& data) const
{
    return write_on_own_connection([&](const Transaction& write) { return create_patient(write, data); });
}

void PatientService::update(qint64 patient_id, const Record& data) const
{
    write_on_own_connection([&](const Transaction& write) { update_patient(write, patient_id, data); });
}

void PatientService::remove(qint64 patient_id) const
{
    write_on_own_connection([&](const Transaction& write) { delete_patient(write, patient_id); });
}
