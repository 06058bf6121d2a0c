#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;
class Transaction;

// Referring doctors with the name of their clinic. The writes leave their change pending in the
// connection's transaction: the caller commits or rolls back.

// Reads `name` (required), `education`, `contact_number`, `email`, `address` (empty text when
// absent), `clinic_id` (null when absent) and `commission_percent` (0 when absent).
qint64 create_doctor(const Transaction& write, const Record& data);
// Newest first; `search` (when not empty) matches the doctor's or the clinic's name.
Records list_doctors(Db& conn, const QString& search = {}, int limit = 500);
std::optional<Record> get_doctor(Db& conn, qint64 doctor_id);
// Writes those of the seven values that `data` holds, as passed; an absent key keeps the stored
// value. False when no doctor has that id or `data` holds none of them.
bool update_doctor(const Transaction& write, qint64 doctor_id, const Record& data);
// Samples and reports of the doctor stay, without a doctor. False when no doctor has that id.
bool delete_doctor(const Transaction& write, qint64 doctor_id);

// The doctor screens' own listing of collection centres, by name, searchable and limited; kept
// apart from the collection centre repository's function of the same name.
namespace doctor_repository {
Records list_collection_centers(Db& conn, const QString& search = {}, int limit = 500);
}
