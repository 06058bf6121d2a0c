#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;

// The places where samples are collected. Every write commits the connection at once, and with
// it whatever the caller had left pending there.

// Every centre, by name in byte order.
Records list_collection_centers(Db& conn);
std::optional<Record> get_collection_center(Db& conn, qint64 center_id);
qint64 create_collection_center(Db& conn, const std::optional<QString>& name,
                                const std::optional<QString>& address = std::nullopt,
                                const std::optional<QString>& phone = std::nullopt,
                                const std::optional<QString>& email = std::nullopt,
                                const std::optional<QString>& manager_name = std::nullopt);
// Writes only the values given (empty text counts as given); false, with nothing run, when none is.
bool update_collection_center(Db& conn, qint64 center_id, const std::optional<QString>& name = std::nullopt,
                              const std::optional<QString>& address = std::nullopt,
                              const std::optional<QString>& phone = std::nullopt,
                              const std::optional<QString>& email = std::nullopt,
                              const std::optional<QString>& manager_name = std::nullopt);
// Samples and collectors of the centre stay, without a centre. Always true.
bool delete_collection_center(Db& conn, qint64 center_id);
