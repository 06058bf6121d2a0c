#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The settings a page reads and writes by key (theme, download folder, AI choices, ...) and the
// laboratory's system settings row, where there is nothing to orchestrate around them.

std::optional<QString> read_app_setting(Db& conn, const QString& key);
// The same read on the database file at `db_path`, before the program has a connection.
std::optional<QString> read_app_setting_in_file(const QString& db_path, const QString& key);
// The laboratory's name, address, currency, logo and the other system settings.
Record read_system_settings(Db& conn);
