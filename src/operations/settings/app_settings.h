#pragma once

#include <QString>
#include <optional>

class Db;

// The settings read by key where no service is at hand yet (the phone rows, the commission table,
// the theme before the program has a connection).

std::optional<QString> read_app_setting(Db& conn, const QString& key);
// The same read on the database file at `db_path`, before the program has a connection.
std::optional<QString> read_app_setting_in_file(const QString& db_path, const QString& key);
