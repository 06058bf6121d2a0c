#pragma once

#include "data/record.h"

class Db;

// The hospitals (clinics) a doctor works at, for the forms that still read them on the
// connection.

// Every clinic, by name in byte order.
Records clinic_records(Db& conn);
// Writes without committing; the id of the new row.
qint64 create_clinic_record(Db& conn, const Record& data);
