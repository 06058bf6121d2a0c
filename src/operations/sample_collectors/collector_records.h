#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The sample collectors the forms still on the connection pick from.

// Those of the centre when `center_id` is given; `search` (when not empty) matches the name.
Records collector_records(Db& conn, std::optional<qint64> center_id = std::nullopt, const QString& search = {},
                          int limit = 500);
std::optional<Record> collector_record(Db& conn, qint64 collector_id);
// A collector with a name and a centre only, as the quick-add dialog stores one; without committing.
qint64 create_named_collector_pending(Db& conn, const std::optional<QString>& first_name,
                                      const std::optional<QString>& last_name, std::optional<qint64> center_id);
