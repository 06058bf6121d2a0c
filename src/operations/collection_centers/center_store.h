#pragma once

#include <QVariant>
#include <QVariantMap>

#include <optional>

class Transaction;

// Stores what the centre form hands over ({name, address, phone, email, manager_name}, texts):
// a new centre when `record_id` is null or 0, else an update of that one, as one write. An empty
// text is stored as NULL, so a field emptied in the form is emptied in the row. The id stored,
// or nothing when the centre to update is gone.
std::optional<qint64> store_collection_center(const Transaction& write, const QVariantMap& data,
                                              const QVariant& record_id);
