#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Proof that a downloaded update is the vendor's: its SHA-256 digest equals the record's
// file_hash exactly, and a detached Ed25519 signature over its bytes verifies against the
// release public key.

// The SHA-256 digest of the file's bytes, 64 lower-case hexadecimal characters; throws
// DataError when the file cannot be read.
QString sha256_of_file(const QString& path);
// True only for a non-empty `expected` equal to `computed` as exact text.
bool digest_matches(const QString& expected, const QString& computed);

// The signature's address: the file's address with ".sig" after its path, query kept.
QUrl signature_address(const QUrl& file_url);

struct SignatureCheck {
    bool ok = false;
    QString reason;  // why it failed
};

// `signature` is the raw 64-byte signature; `public_key` the key as base64 of its DER
// SubjectPublicKeyInfo (the body of its PEM form). The file is mapped, never read whole.
SignatureCheck verify_signature(const QString& file_path, const QByteArray& signature, const QString& public_key);
