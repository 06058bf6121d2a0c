#include "unwired/services/facade/patient_service.h"

#include "data/per_call_connection.h"
#include "data/repositories/patients.h"

Records PatientService::list() const { return list_patients(*get_connection()); }

qint64 PatientService::create(const Record& data) const { return create_patient(*get_connection(), data); }

void PatientService::update(qint64 patient_id, const Record& data) const
{
    update_patient(*get_connection(), patient_id, data);
}

void PatientService::remove(qint64 patient_id) const { delete_patient(*get_connection(), patient_id); }
