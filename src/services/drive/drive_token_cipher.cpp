/*
 * Encrypts the Drive tokens to Base64 text and back, with AES-256-CBC under a key derived from a
 * seed and the device identifier. Both directions share run_cipher and token_key, so text opens
 * only with the seed and identifier it was made with. Encryption throws when it fails, while
 * decryption answers with nothing.
 */
#include "services/drive/drive_token_cipher.h"

#include "core/errors.h"
#include "services/device_key.h"

#include <QStringDecoder>
#include <QtGlobal>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kSeedLength = 22;
constexpr int kIvBytes = 16;
constexpr int kBlockBytes = 16;

bool is_seed_character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

QByteArray token_key(const QString& device_id)
{
    return derive_device_key(drive_token_seed() + ':' + device_id.toUtf8());
}

// Nothing when the cipher refuses (on decryption: the padding does not check).
std::optional<QByteArray> run_cipher(const QByteArray& input, const QByteArray& key, const QByteArray& iv, bool encrypt)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    const auto* key_bytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* iv_bytes = reinterpret_cast<const unsigned char*>(iv.constData());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key_bytes, iv_bytes, encrypt) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one extra block is room enough: 20 bytes of input become 32.
    // The final step appends its block behind what the update wrote, and the truncation drops the
    // unused rest.
    QByteArray output(input.size() + kBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size()))
            != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    output.truncate(written + last);
    return output;
}

}  // namespace

QByteArray drive_token_seed()
{
    const QByteArray configured = qgetenv(kDriveTokenSeedVariable);
    // An unset variable and an empty one both select the built-in seed; a malformed one throws
    // instead of falling back to it.
    if (configured.isEmpty()) return QByteArray(kShippedDriveTokenSeed);
    bool valid = configured.size() == kSeedLength;
    for (const char c : configured) valid = valid && is_seed_character(c);
    if (!valid) {
        throw DataError(QStringLiteral("%1 must be 22 letters, digits or underscores.")
                            .arg(QString::fromLatin1(kDriveTokenSeedVariable)));
    }
    return configured;
}

QString encrypt_drive_tokens(const QString& plain, const QString& device_id)
{
    const QByteArray key = token_key(device_id);
    QByteArray iv(kIvBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvBytes) != 1) {
        throw DataError(QStringLiteral("The system's random source failed."));
    }
    const std::optional<QByteArray> cipher_text = run_cipher(plain.toUtf8(), key, iv, true);
    if (!cipher_text) throw DataError(QStringLiteral("The Drive tokens cannot be encrypted."));
    // The random IV goes in front because decryption needs it. 20 bytes of text give 16 + 32 = 48
    // bytes, or 64 Base64 characters.
    return QString::fromLatin1((iv + *cipher_text).toBase64());
}

std::optional<QByteArray> decode_lenient_base64(const QByteArray& text)
{
    QByteArray alphabet_only;
    // Characters outside the alphabet, such as line breaks, are skipped, and the length is checked
    // on what remains.
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
            || c == '=') {
            alphabet_only.append(c);
        }
    }
    const auto decoded = QByteArray::fromBase64Encoding(alphabet_only, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || alphabet_only.size() % 4 != 0) return std::nullopt;
    return *decoded;
}

std::optional<QString> decrypt_drive_tokens(const QString& encoded, const QString& device_id)
{
    try {
        const std::optional<QByteArray> data = decode_lenient_base64(encoded.toLatin1());
        // Even an empty text encrypts to one full padding block, so 32 bytes is the least that can
        // be valid.
        if (!data || data->size() < kIvBytes + kBlockBytes || (data->size() - kIvBytes) % kBlockBytes != 0) {
            return std::nullopt;
        }
        const std::optional<QByteArray> plain =
            run_cipher(data->mid(kIvBytes), token_key(device_id), data->left(kIvBytes), false);
        if (!plain) return std::nullopt;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(*plain);
        // A wrong key can leave valid padding by chance, so bytes that are not UTF-8 also count as
        // not decrypted.
        if (utf8.hasError()) return std::nullopt;
        return text;
    } catch (const std::exception&) {
        // A malformed seed variable throws in token_key and ends here as nothing, whereas
        // encryption passes it on.
        return std::nullopt;
    }
}
