#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;
class Transaction;

// The places where samples are collected. The writes run on the write they are handed.

// Every centre, by name in byte order.
Records list_collection_centers(Db& conn);
std::optional<Record> get_collection_center(Db& conn, qint64 center_id);
qint64 create_collection_center(const Transaction& write, const std::optional<QString>& name,
                                const std::optional<QString>& address = std::nullopt,
                                const std::optional<QString>& phone = std::nullopt,
                                const std::optional<QString>& email = std::nullopt,
                                const std::optional<QString>& manager_name = std::nullopt);
// Writes only the values given (empty text counts as given). True when the centre was updated;
// false when no centre has that id or, with nothing run, when no value is given.
bool update_collection_center(const Transaction& write, qint64 center_id,
                              const std::optional<QString>& name = std::nullopt,
                              const std::optional<QString>& address = std::nullopt,
                              const std::optional<QString>& phone = std::nullopt,
                              const std::optional<QString>& email = std::nullopt,
                              const std::optional<QString>& manager_name = std::nullopt);
// Writes those of name, address, phone, email and manager_name that `data` holds, as passed (a
// null stores NULL, so a field can be emptied); an absent key keeps the stored value. False when
// no centre has that id or `data` holds none of them.
bool update_collection_center(const Transaction& write, qint64 center_id, const Record& data);
// Samples and collectors of the centre stay, without a centre. True when a centre was deleted.
bool delete_collection_center(const Transaction& write, qint64 center_id);
