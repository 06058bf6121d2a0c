/*
 * Stretches a seed into a key with OpenSSL's PBKDF2, repeatable because the salt comes from the
 * seed's own hash.
 */
#include "services/device_key.h"

#include "core/errors.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

namespace {

// Changing any of these three values yields another key for the same seed, and data encrypted
// before would no longer open.
constexpr int kIterations = 50000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;

}  // namespace

QByteArray derive_device_key(const QByteArray& seed)
{
    const QByteArray salt = QCryptographicHash::hash(seed, QCryptographicHash::Sha256).left(kSaltBytes);
    QByteArray key(kKeyBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(seed.constData(), static_cast<int>(seed.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), kSaltBytes, kIterations,
                                     EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char*>(key.data()));
    if (ok != 1) throw DataError(QStringLiteral("The key derivation failed."));
    return key;
}
