/*
 * Forwards to the patients repository, adding no checks or conversions of its own.
 */
#include "operations/patients/patient_records.h"

#include "data/repositories/patients.h"

Records patient_records(Db& conn, const QString& search, int limit) { return list_patients(conn, search, limit); }

std::optional<Record> patient_record(Db& conn, qint64 patient_id) { return get_patient(conn, patient_id); }
