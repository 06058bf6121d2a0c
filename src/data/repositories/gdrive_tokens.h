#pragma once

#include <QString>

#include <optional>

class Db;
class Transaction;

// The single row of gdrive_tokens: the Drive tokens encrypted, and the account's address in
// the clear as a fallback.

struct StoredDriveTokens {
    QString encrypted_tokens;
    QString account_email;
};

// Creates the table when it is missing.
void ensure_gdrive_tokens_table(const Transaction& write);
// The row, or nothing when none is stored.
std::optional<StoredDriveTokens> load_gdrive_tokens(Db& conn);
// Replaces the row whole, stamped with the database's current UTC time.
void save_gdrive_tokens(const Transaction& write, const QString& encrypted_tokens, const QString& account_email);
// Removes the row.
void delete_gdrive_tokens(const Transaction& write);
