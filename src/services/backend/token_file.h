#pragma once

#include "data/json_text.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The account tokens kept across restarts: ".gsignin_tokens" in the CorvunV1 data folder,
// readable only on the installation that wrote it. The file is Base64 text (standard alphabet,
// "=" padding, no line breaks) of a 16-byte random IV followed by AES-256-CBC with PKCS7 padding
// of the UTF-8 JSON payload {"jwt_access", "jwt_refresh", "user_info", "jwt_expires_at"}. The
// key is PBKDF2-HMAC-SHA256 (50,000 iterations, 32 bytes) of seed = label + device identifier,
// salted with the first 16 bytes of SHA-256(seed). The file is owner-only (0600) in an
// owner-only folder (0700), and is replaced whole, never left half written.

// What the key is derived from: the configured label and the device identifier, obtained anew
// for every key (nothing of the key is kept in memory).
struct TokenKeySource {
    QString label;
    std::function<QString()> device_id;  // may throw
};

// <application-data folder>/CorvunV1, created owner-only when missing. Throws DataError when it
// cannot be created.
QString _get_signin_data_dir();
QString _get_token_path();

// Throws what obtaining the device identifier throws.
QByteArray _derive_key(const TokenKeySource& source);
// IV followed by the cipher text. Throws DataError (or what the key source throws).
QByteArray _encrypt_tokens(const Json& data, const TokenKeySource& source);
// The decoded JSON value, or nothing on any failure, which is logged as a warning.
std::optional<Json> _decrypt_tokens(const QByteArray& data, const TokenKeySource& source);

// The file's bytes as Base64 decodes them: characters outside the alphabet (such as a line
// break) are skipped; wrong "=" padding throws DataError.
QByteArray decode_token_file_text(const QByteArray& text);
// Replaces the file at `path` whole with `text`, owner-only. Throws DataError.
void write_token_file(const QString& path, const QByteArray& text);
