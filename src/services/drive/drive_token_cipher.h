#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The stored Drive tokens' encryption: Base64 (standard alphabet, "=" padding, no line breaks)
// of a fresh 16-byte IV followed by AES-256-CBC with PKCS#7 padding of the UTF-8 text. The key is
// the shared device key of seed = token seed + ":" + device identifier.

// The token seed is a setting rather than a constant of the code: the environment variable below
// replaces the shipped value. Tokens stored under one seed only open under that seed.
inline constexpr const char* kDriveTokenSeedVariable = "CORVUN_DRIVE_TOKEN_SEED";
inline constexpr const char* kShippedDriveTokenSeed = "corvun_gdrive_tokens_1";

// The seed in force: 22 letters, digits or underscores. Throws DataError when the variable holds
// anything else.
QByteArray drive_token_seed();

// Throws DataError (or what `device_id` throws).
QString encrypt_drive_tokens(const QString& plain, const QString& device_id);
// Nothing on any failure: bad Base64, too short, not whole blocks, bad padding, not UTF-8.
std::optional<QString> decrypt_drive_tokens(const QString& encoded, const QString& device_id);

// Base64 decoding that skips characters outside the alphabet (a line break, say); wrong "="
// padding gives nothing.
std::optional<QByteArray> decode_lenient_base64(const QByteArray& text);
