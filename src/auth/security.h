#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Stored form of staff passwords: PBKDF2-HMAC-SHA256 over the UTF-8 password, 120000 iterations,
// 32 bytes, written as standard Base64. The salt text and the hash text are kept side by side.

inline constexpr int kPasswordHashIterations = 120000;

// 16 random bytes as standard Base64 (24 characters ending in "=="). Throws std::runtime_error
// when the system's random source fails.
QString generate_salt();

// The 44-character Base64 hash of `password` under `salt`. A salt that is not Base64 by the
// lenient rules of decode_lenient_base64 is used as its own UTF-8 bytes.
QString hash_password(const QString& password, const QString& salt);

// What derives the hash text of a password under a salt: hash_password, or one that hands back
// a derivation already under way.
using PasswordHasher = std::function<QString(const QString& password, const QString& salt)>;

// True only when the hash of `password` under `salt` equals `expected_hash` (compared in
// constant time). An absent or non-text expected hash gives false.
bool verify_password(const QString& password, const QString& salt, const QVariant& expected_hash,
                     const PasswordHasher& hasher = hash_password);

// Forgiving Base64 reading that stored salts depend on: characters outside the alphabet are
// skipped, "=" closes a group of two or three characters and ends the text. Nothing when the
// text holds a non-ASCII character or ends inside an unclosed group.
std::optional<QByteArray> decode_lenient_base64(const QString& text);
