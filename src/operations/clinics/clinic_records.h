#pragma once

#include "data/record.h"

#include <optional>

class Db;

// The hospitals (clinics) a doctor works at: their rows and their one-row writes.

// Every clinic, by name in byte order.
Records clinic_records(Db& conn);
std::optional<Record> clinic_record(Db& conn, qint64 clinic_id);
// Writes without committing; the id of the new row.
qint64 create_clinic_record(Db& conn, const Record& data);
// Writes without committing; false when no clinic has that id.
bool update_clinic_record(Db& conn, qint64 clinic_id, const Record& data);
// Commits; the clinic's doctors stay, without a clinic. False when no clinic has that id.
bool delete_clinic_record(Db& conn, qint64 clinic_id);
