#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The patient rows the other pages pick from.

// Newest first, at most `limit`; `search` (when not empty) matches the name or the phone.
Records patient_records(Db& conn, const QString& search = {}, int limit = 500);
std::optional<Record> patient_record(Db& conn, qint64 patient_id);
