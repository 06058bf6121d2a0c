#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class Db;
class Transaction;

// The application's key/value settings. Keys are compared exactly; values are text as written.

// Nothing when no row has the key or its value is null.
std::optional<QString> get_setting(Db& conn, const QString& key);
// Inserts the pair or replaces the value of an existing key (its row kept, updated_at renewed).
// Does not commit: the caller's transaction holds it.
void set_setting(const Transaction& write, const QString& key, const QString& value);
// Every key with its value (null values as null).
QVariantMap list_settings(Db& conn);
// get_setting on the database file at `db_path`, opened read-only so that it is neither created
// nor changed; nothing also when the file or the table is missing or cannot be read.
std::optional<QString> read_saved_setting(const QString& db_path, const QString& key);
