#pragma once

#include "data/record.h"

#include <optional>

class Db;
class Transaction;

// The hospitals and clinics that referring doctors belong to. The writes leave their change
// pending in the connection's transaction: the caller commits or rolls back.

// Reads `name` (required), `address` and `contact_number` (empty text when absent).
qint64 create_clinic(const Transaction& write, const Record& data);
// Every clinic, by name in byte order.
Records list_clinics(Db& conn);
std::optional<Record> get_clinic(Db& conn, qint64 clinic_id);
// Writes those of name, address and contact_number that `data` holds, as passed; an absent key
// keeps the stored value. False when no clinic has that id or `data` holds none of them.
bool update_clinic(const Transaction& write, qint64 clinic_id, const Record& data);
// The clinic's doctors stay, without a clinic. False when no clinic has that id.
bool delete_clinic(const Transaction& write, qint64 clinic_id);
