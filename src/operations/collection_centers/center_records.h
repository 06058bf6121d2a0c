#pragma once

#include "data/record.h"

#include <optional>

class Db;

// Every centre, by name: the centres' own list, named apart from the doctors' repository's
// searching overload of the same name, which makes a plain call ambiguous where both are seen.
Records center_records(Db& conn);
std::optional<Record> center_record(Db& conn, qint64 center_id);
