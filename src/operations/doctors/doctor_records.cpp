#include "operations/doctors/doctor_records.h"

#include "data/repositories/doctors.h"

Records doctor_records(Db& conn, const QString& search, int limit) { return list_doctors(conn, search, limit); }

std::optional<Record> doctor_record(Db& conn, qint64 doctor_id) { return get_doctor(conn, doctor_id); }

qint64 create_doctor_record(Db& conn, const Record& data) { return create_doctor(conn, data); }
