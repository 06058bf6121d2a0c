#include "operations/clinics/clinic_records.h"

#include "data/repositories/clinics.h"

Records clinic_records(Db& conn) { return list_clinics(conn); }

std::optional<Record> clinic_record(Db& conn, qint64 clinic_id) { return get_clinic(conn, clinic_id); }

qint64 create_clinic_record(Db& conn, const Record& data) { return create_clinic(conn, data); }

bool update_clinic_record(Db& conn, qint64 clinic_id, const Record& data)
{
    return update_clinic(conn, clinic_id, data);
}

bool delete_clinic_record(Db& conn, qint64 clinic_id) { return delete_clinic(conn, clinic_id); }
