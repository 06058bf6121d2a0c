#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The collection centres the forms still on the connection pick from.

// Every centre, by name.
Records center_records(Db& conn);
std::optional<Record> center_record(Db& conn, qint64 center_id);
// A centre with its name and address only, as the quick-add dialog stores it; without committing.
qint64 create_named_center_pending(Db& conn, const std::optional<QString>& name, const std::optional<QString>& address);
