#include "services/updates/update_verification.h"

#include "core/errors.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

QString sha256_of_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    QCryptographicHash digest(QCryptographicHash::Sha256);
    constexpr qint64 kBlock = 65536;
    while (!file.atEnd()) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            throw DataError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
        digest.addData(block);
    }
    return QString::fromLatin1(digest.result().toHex());
}

bool digest_matches(const QString& expected, const QString& computed)
{
    return !expected.isEmpty() && expected == computed;
}

QUrl signature_address(const QUrl& file_url)
{
    QUrl address = file_url;
    address.setPath(file_url.path() + QStringLiteral(".sig"));
    return address;
}

SignatureCheck verify_signature(const QString& file_path, const QByteArray& signature, const QString& public_key)
{
    if (public_key.trimmed().isEmpty()) return {false, QStringLiteral("no release key is set")};
    const QByteArray der =
        QByteArray::fromBase64(public_key.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &cursor, der.size()),
                                                                  &EVP_PKEY_free);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return {false, QStringLiteral("the release key is no Ed25519 public key")};
    if (signature.size() != 64) return {false, QStringLiteral("the signature is not 64 bytes")};
    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly)) return {false, file.errorString()};
    static const unsigned char kNothing = 0;
    const unsigned char* bytes = &kNothing;
    if (file.size() > 0) {
        bytes = file.map(0, file.size());
        if (!bytes) return {false, file.errorString()};
    }
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const bool verified =
        context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()), bytes, static_cast<size_t>(file.size()))
               == 1;
    if (!verified) return {false, QStringLiteral("the signature does not verify with the release key")};
    return {true, {}};
}
