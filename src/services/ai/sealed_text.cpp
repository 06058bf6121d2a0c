/*
 * Encrypts text under a 32-byte key into one printable string and turns it back. The parts inside
 * have no separators and are cut out by length, so seal_text() and open_sealed_text() must agree
 * on the sizes and on the order nonce, cipher text, tag. The label is not stored: the caller has
 * to supply the same one to open the value.
 */
#include "services/ai/sealed_text.h"

#include "core/errors.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

const QString kPrefix = QStringLiteral("gcm1:");
// This is also OpenSSL's default nonce length for GCM, which is why no call sets it. Another size
// here would need one, and would make values already stored unreadable.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context is freed on every way out; a failed allocation gives null, which callers test first
// in their chain.
CipherContext new_context() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
unsigned char* bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

}  // namespace

bool is_sealed_text(const QString& stored) { return stored.startsWith(kPrefix); }

QString seal_text(const QString& plain, const QByteArray& key, const QByteArray& label)
{
    const QByteArray clear = plain.toUtf8();
    QByteArray nonce(kNonceBytes, '\0');
    // GCM adds no padding, so the cipher text is as long as the clear text. "abc" gives 12 + 3 +
    // 16 = 31 bytes, or 44 Base64 characters after the prefix.
    QByteArray sealed(clear.size(), '\0');
    QByteArray tag(kTagBytes, '\0');
    CipherContext ctx = new_context();
    int written = 0;
    int ignored = 0;
    // The chain stops at the first failure. The key's size is tested before the cipher reads 32
    // bytes from it, and each call draws a new nonce, because repeating one under the same key
    // breaks GCM. The update with a null output feeds the label in as data that is authenticated
    // but not encrypted.
    const bool ok =
        ctx && key.size() == 32 && RAND_bytes(bytes(nonce), kNonceBytes) == 1
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &ignored, bytes(label), static_cast<int>(label.size())) == 1
        && EVP_EncryptUpdate(ctx.get(), bytes(sealed), &written, bytes(clear), static_cast<int>(clear.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), bytes(sealed) + written, &ignored) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
    if (!ok) throw DataError(QStringLiteral("The secret could not be encrypted."));
    return kPrefix + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

std::optional<QString> open_sealed_text(const QString& stored, const QByteArray& key, const QByteArray& label)
{
    if (!is_sealed_text(stored) || key.size() != 32) return std::nullopt;
    const auto result =
        QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& decoded = result.decoded;
    // 28 bytes is the least possible, a nonce and a tag around an empty text; anything shorter
    // would give the cut below a negative length.
    if (!result || decoded.size() < kNonceBytes + kTagBytes) return std::nullopt;
    const QByteArray nonce = decoded.left(kNonceBytes);
    QByteArray tag = decoded.right(kTagBytes);
    const QByteArray sealed = decoded.mid(kNonceBytes, decoded.size() - kNonceBytes - kTagBytes);
    QByteArray clear(sealed.size(), '\0');
    CipherContext ctx = new_context();
    int written = 0;
    int ignored = 0;
    // The tag must be set before the final call, which is where it is compared. Until that
    // succeeds, clear holds unverified text and must not be returned.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &ignored, bytes(label), static_cast<int>(label.size())) == 1
        && EVP_DecryptUpdate(ctx.get(), bytes(clear), &written, bytes(sealed), static_cast<int>(sealed.size())) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), bytes(clear) + written, &ignored) == 1;
    if (!ok) return std::nullopt;
    return QString::fromUtf8(clear);
}
