#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The collection centres the forms pick from and the list shows, and their removal.

// Every centre, by name.
Records center_records(Db& conn);
std::optional<Record> center_record(Db& conn, qint64 center_id);
// Deletes without committing; false when no centre has that id.
bool delete_center_record_pending(Db& conn, qint64 center_id);
// A centre with its name and address only, as the quick-add dialog stores it; without committing.
qint64 create_named_center_pending(Db& conn, const std::optional<QString>& name, const std::optional<QString>& address);
