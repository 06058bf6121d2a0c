/*
 * Passes the clinic list and clinic creation straight to the repository functions.
 */
#include "operations/clinics/clinic_records.h"

#include "data/repositories/clinics.h"

Records clinic_records(Db& conn) { return list_clinics(conn); }

qint64 create_clinic_record(Db& conn, const Record& data) { return create_clinic(conn, data); }
