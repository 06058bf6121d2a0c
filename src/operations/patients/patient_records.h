#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The patient rows the pages show and pick from, and their removal.

// Newest first, at most `limit`; `search` (when not empty) matches the name or the phone.
Records patient_records(Db& conn, const QString& search = {}, int limit = 500);
std::optional<Record> patient_record(Db& conn, qint64 patient_id);
// Deletes the patient with their samples and reports without committing; false when gone.
bool delete_patient_record_pending(Db& conn, qint64 patient_id);
