#pragma once

#include "data/json_text.h"

#include <QString>
#include <optional>

class Db;
class Transaction;

// The report's header, footer and content designs, one row per section.

// The section's row (id, section, type, config, created_at, updated_at) with `config` parsed;
// nothing when the section has no row. Throws DataError when the stored config is not JSON.
std::optional<Json> get_settings(Db& conn, const QString& section);
// Inserts or replaces the section's type and config (stored as ASCII-escaped JSON), keeping an
// existing row's id and created_at; returns the section row's id.
qint64 save_settings(const Transaction& write, const QString& section, const QString& type_, const Json& config);
// Deletes the section's row; false when the section had none.
bool delete_settings(const Transaction& write, const QString& section);
// {"header": ..., "footer": ..., "content": ...}, each what get_settings gives (null for none).
Json get_all_settings(Db& conn);
