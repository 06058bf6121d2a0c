#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// An Ed25519 key pair made for one test with the openssl command, standing in for the vendor's
// release key: its public half as the updater's setting takes it, and detached signatures.
class ReleaseKey {
public:
    ReleaseKey();
    // Base64 of the DER SubjectPublicKeyInfo.
    QString public_key() const { return public_key_; }
    // The raw 64-byte signature of `bytes`.
    QByteArray sign(const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QString public_key_;
};
