#pragma once

#include "data/record.h"

#include <QString>
#include <optional>

class Db;
class Transaction;

// The people who collect specimens, each optionally attached to a collection centre. The writes
// run on the write they are handed.

// By first and last name; `center_id` (when neither null nor 0) and `search` (when not empty,
// over the first, last and centre names) both narrow the list.
Records list_sample_collectors(Db& conn, std::optional<qint64> center_id = std::nullopt, const QString& search = {},
                               int limit = 500);
std::optional<Record> get_sample_collector(Db& conn, qint64 collector_id);
qint64 create_sample_collector(const Transaction& write, const std::optional<QString>& first_name,
                               const std::optional<QString>& last_name = std::nullopt,
                               std::optional<qint64> age = std::nullopt,
                               const std::optional<QString>& gender = std::nullopt,
                               const std::optional<QString>& address = std::nullopt,
                               const std::optional<QString>& photo_path = std::nullopt,
                               const std::optional<QString>& id_card_path = std::nullopt,
                               std::optional<qint64> center_id = std::nullopt);
// Writes only the values given (empty text and 0 count as given). True when the collector was
// updated; false when no collector has that id or, with nothing run, when no value is given.
bool update_sample_collector(
    const Transaction& write, qint64 collector_id, const std::optional<QString>& first_name = std::nullopt,
    const std::optional<QString>& last_name = std::nullopt, std::optional<qint64> age = std::nullopt,
    const std::optional<QString>& gender = std::nullopt, const std::optional<QString>& address = std::nullopt,
    const std::optional<QString>& photo_path = std::nullopt, const std::optional<QString>& id_card_path = std::nullopt,
    std::optional<qint64> center_id = std::nullopt);
// Writes those of first_name, last_name, age, gender, address, photo_path, id_card_path and
// center_id that `data` holds, as passed (a null stores NULL, so a field can be emptied); an
// absent key keeps the stored value. False when no collector has that id or `data` holds none
// of them.
bool update_sample_collector(const Transaction& write, qint64 collector_id, const Record& data);
// Patients and samples of the collector stay, without a collector. True when a collector was
// deleted.
bool delete_sample_collector(const Transaction& write, qint64 collector_id);
