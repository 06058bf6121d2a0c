#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The referring doctors: their rows and their one-row writes.

// Newest first; `search` (when not empty) matches the doctor's or the clinic's name.
Records doctor_records(Db& conn, const QString& search = {}, int limit = 500);
std::optional<Record> doctor_record(Db& conn, qint64 doctor_id);
// Writes without committing; the id of the new row.
qint64 create_doctor_record(Db& conn, const Record& data);
// Writes without committing; false when no doctor has that id.
bool update_doctor_record(Db& conn, qint64 doctor_id, const Record& data);
// Commits; samples and reports of the doctor stay, without a doctor. False when gone.
bool delete_doctor_record(Db& conn, qint64 doctor_id);
