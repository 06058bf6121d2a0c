#pragma once

#include "data/record.h"

#include <optional>

class Db;

// The pathologists who sign reports: their rows, what they signed and their removal.

Records pathologist_records(Db& conn);
std::optional<Record> pathologist_record(Db& conn, qint64 pathologist_id);
// Commits; false when no pathologist has that id.
bool delete_pathologist_record(Db& conn, qint64 pathologist_id);
// How many reports name the pathologist as a signer.
qint64 signed_report_count(Db& conn, qint64 pathologist_id);
