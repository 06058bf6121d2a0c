/*
 * Derives the sealing key from a random secret file and the machine identifier.
 * device_sealing_key() reads the file, or creates it when it does not exist, and runs both parts
 * through HMAC-SHA-256. Nothing is cached, so each call reads the file again. The same file and
 * identifier give the same key; if either changes, the key changes too and values sealed earlier
 * no longer open with it.
 */
#include "services/ai/device_secret.h"

#include "core/environment.h"
#include "core/errors.h"
#include "core/installation_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace {

constexpr int kSecretBytes = 32;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QByteArray make_secret(const QString& path)
{
    QByteArray secret(kSecretBytes, '\0');
    // OpenSSL returns 1 only on success; going on after any other result could store a secret that
    // is not random.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), kSecretBytes) != 1) {
        throw DataError(QStringLiteral("The system's random source failed."));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Created with owner-only permissions, so the secret is never readable by others, not even briefly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly) || file.write(secret) != kSecretBytes
        || !file.flush()) {
        throw DataError(QStringLiteral("Cannot write the device secret \"%1\": %2").arg(path, file.errorString()));
    }
    return secret;
}

QByteArray read_secret(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DataError(QStringLiteral("Cannot read the device secret \"%1\": %2").arg(path, file.errorString()));
    }
    const QByteArray secret = file.readAll();
    // A wrong length is an error rather than a reason to make a new secret, since a new one would
    // change the key and lose what the old one sealed.
    if (secret.size() != kSecretBytes) {
        throw DataError(QStringLiteral("The device secret \"%1\" is damaged.").arg(path));
    }
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                 | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Any right held by group or others narrows the file back to its owner.
    if (file.permissions() & kOthers) file.setPermissions(kOwnerOnly);
    return secret;
}

}  // namespace

QString device_secret_path() { return QDir(app_data_dir()).filePath(QStringLiteral("CorvunV2/device_secret")); }

QByteArray device_sealing_key()
{
    const QString path = device_secret_path();
    const QByteArray secret = QFileInfo::exists(path) ? read_secret(path) : make_secret(path);
    const QByteArray machine = current_installation_identity().machine_id.toUtf8();
    // Room for the largest digest OpenSSL knows; HMAC() reports the real length, 32 bytes for
    // SHA-256, and the key is cut to that.
    QByteArray key(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    // The secret is the HMAC key and the identifier the message; swapping them would give a
    // different sealing key.
    HMAC(EVP_sha256(), secret.constData(), kSecretBytes, reinterpret_cast<const unsigned char*>(machine.constData()),
         static_cast<size_t>(machine.size()), reinterpret_cast<unsigned char*>(key.data()), &length);
    key.truncate(static_cast<int>(length));
    return key;
}
