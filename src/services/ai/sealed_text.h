#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text sealed with AES-256-GCM: "gcm1:" followed by standard Base64 of nonce (12 bytes),
// cipher text and tag (16 bytes). The label is bound into the tag, so a sealed value cannot be
// moved to another field unnoticed.

bool is_sealed_text(const QString& stored);
// Throws DataError when the cipher fails.
QString seal_text(const QString& plain, const QByteArray& key, const QByteArray& label);
// Nothing when the value is not sealed, was sealed with another key or label, or was altered.
std::optional<QString> open_sealed_text(const QString& stored, const QByteArray& key, const QByteArray& label);
