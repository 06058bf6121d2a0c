#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The referring doctors' rows for the forms that pick a doctor on their own connection.

// Newest first; `search` (when not empty) matches the doctor's or the clinic's name.
Records doctor_records(Db& conn, const QString& search = {}, int limit = 500);
std::optional<Record> doctor_record(Db& conn, qint64 doctor_id);
// Writes without committing; the id of the new row.
qint64 create_doctor_record(Db& conn, const Record& data);
