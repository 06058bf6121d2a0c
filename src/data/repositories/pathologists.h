#pragma once

#include "data/record.h"

#include <optional>

class Db;
class Transaction;

// The pathologists who sign reports. The writes leave their change pending in the connection's
// transaction: the caller commits or rolls back.

// Reads `name` (required), `education`, `signature`, `designation` (empty text when absent) and
// `is_default` (1 when true, a non-zero number or non-empty text, else 0).
qint64 create_pathologist(const Transaction& write, const Record& data);
// Every pathologist, newest first.
Records list_pathologists(Db& conn);
std::optional<Record> get_pathologist(Db& conn, qint64 pathologist_id);
// The pathologists flagged as default signers, by name.
Records get_default_pathologists(Db& conn);
// Writes those of the five values that `data` holds (is_default as 1 or 0, as above); an absent
// key keeps the stored value, so a pathologist stays a default signer unless is_default is passed.
// False when no pathologist has that id or `data` holds none of them.
bool update_pathologist(const Transaction& write, qint64 pathologist_id, const Record& data);
// Removes the pathologist's links to reports; the reports stay. False when no pathologist has
// that id.
bool delete_pathologist(const Transaction& write, qint64 pathologist_id);
// How many reports name the pathologist as a signer.
qint64 count_signed_reports(Db& conn, qint64 pathologist_id);
