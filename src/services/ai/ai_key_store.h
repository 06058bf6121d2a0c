#pragma once

#include <QString>

class Db;
class Transaction;

// The laboratory's own AI provider key, kept sealed at rest under the device key.

inline const QString kAiKeySetting = QStringLiteral("ai_custom_api_key");

// Seals `key` into the setting (an empty key is stored empty). Throws DataError when the device
// key cannot be had.
void store_ai_api_key(const Transaction& write, const QString& key);

struct StoredAiKey {
    QString key;
    QString problem;  // why a stored key could not be read; empty when all is well
};

// The key in clear. A value still stored in clear is sealed in its place on this read, and
// committed unless the caller has a transaction of its own open (then it is sealed on a later read).
StoredAiKey load_ai_api_key(Db& conn);
