#pragma once

#include <QByteArray>

// The key of the formats bound to a device identifier (backup files, the stored Drive tokens):
// PBKDF2-HMAC-SHA256 of `seed` (a fixed label and the identifier) with the first 16 bytes of the
// seed's SHA-256 as salt, 50000 iterations, 32 bytes. Throws DataError when the derivation fails.
QByteArray derive_device_key(const QByteArray& seed);
