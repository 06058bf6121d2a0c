/*
 * Turns the account tokens into encrypted bytes and back, and handles the text file that carries
 * them. The key is derived again for each encryption and decryption, so both must be given the
 * same label and device identifier. Encryption throws on failure, while decryption logs it and
 * returns nothing. The encrypted result is raw bytes, whereas write_token_file expects finished
 * text.
 */
#include "services/backend/token_file.h"

#include "core/environment.h"
#include "core/errors.h"
#include "core/logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// The iteration count and the three sizes below are not recorded in the data; changing one makes
// tokens already stored undecryptable.
constexpr int kIterations = 50000;
constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;
// Also the AES block size, which is why it serves below as the room for padding and in the
// whole-blocks check.
constexpr int kIvBytes = 16;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute permission for its owner to reach the files in it.
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The returned pointer frees the context on every way out of the caller, a throw included.
CipherContext new_context()
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw DataError(QStringLiteral("The cipher cannot be set up."));
    return context;
}

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

unsigned char* bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

QByteArray run_cipher(const QByteArray& input, const QByteArray& key, const QByteArray& iv, bool encrypt)
{
    CipherContext context = new_context();
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) != 1) {
        throw DataError(QStringLiteral("The cipher cannot be set up."));
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes of input become 32 in a
    // buffer of 36, and 32 become 48.
    QByteArray output(input.size() + kIvBytes, '\0');
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), bytes(output), &written, bytes(input), static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(context.get(), bytes(output) + written, &last) != 1) {
        throw DataError(encrypt ? QStringLiteral("The tokens cannot be encrypted.")
                                : QStringLiteral("the padding is invalid (another device, label or a damaged file)"));
    }
    // Cuts off the unused room. For 20 bytes encrypted, the update writes 16 and the final step 16
    // more; when decrypting, the sum is the length without the padding.
    output.truncate(written + last);
    return output;
}

}  // namespace

QString _get_signin_data_dir()
{
    const QString folder = QDir(app_data_dir()).filePath(QStringLiteral("CorvunV1"));
    if (!QDir().mkpath(folder)) throw DataError(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    // Applied on each call, so a folder that existed before is treated like a new one.
    QFile::setPermissions(folder, kOwnerFolder);
    return folder;
}

QString _get_token_path() { return QDir(_get_signin_data_dir()).filePath(QStringLiteral(".gsignin_tokens")); }

QByteArray _derive_key(const TokenKeySource& source)
{
    const QByteArray seed = (source.label + source.device_id()).toUtf8();
    // The salt comes from the seed itself, so the same label and device give the same key again
    // and no salt has to be stored.
    const QByteArray salt = QCryptographicHash::hash(seed, QCryptographicHash::Sha256).left(kSaltBytes);
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(seed.constData(), static_cast<int>(seed.size()), bytes(salt), kSaltBytes, kIterations,
                          EVP_sha256(), kKeyBytes, bytes(key))
        != 1) {
        throw DataError(QStringLiteral("The token key cannot be derived."));
    }
    return key;
}

QByteArray _encrypt_tokens(const Json& data, const TokenKeySource& source)
{
    const QByteArray key = _derive_key(source);
    QByteArray iv(kIvBytes, '\0');
    // A new IV for each call makes equal payloads encrypt to different bytes.
    if (RAND_bytes(bytes(iv), kIvBytes) != 1) throw DataError(QStringLiteral("The system's random source failed."));
    // The IV goes in front unencrypted because decryption needs it first. A payload of 100 bytes
    // gives 16 + 112 = 128 bytes.
    return iv + run_cipher(json_dumps(data).toUtf8(), key, iv, true);
}

std::optional<Json> _decrypt_tokens(const QByteArray& data, const TokenKeySource& source)
{
    try {
        // Derived inside the try block, so a standard exception from obtaining the device
        // identifier also ends as an empty result.
        const QByteArray key = _derive_key(source);
        if (data.size() < kIvBytes) throw DataError(QStringLiteral("the data is shorter than its IV"));
        const QByteArray cipher_text = data.mid(kIvBytes);
        // Padded cipher text has at least one block, even for an empty payload. Data of 40 bytes
        // leaves 24 after the IV and is refused.
        if (cipher_text.isEmpty() || cipher_text.size() % kIvBytes != 0) {
            throw DataError(QStringLiteral("the cipher text is not a whole number of blocks"));
        }
        const QByteArray plain = run_cipher(cipher_text, key, data.left(kIvBytes), false);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder does its work when its result becomes a QString, so hasError can only be
        // asked after this line.
        const std::string text = QString(utf8(plain)).toStdString();
        if (utf8.hasError()) throw DataError(QStringLiteral("the payload is not valid UTF-8"));
        // With exceptions off, malformed text gives a discarded value, which the next line turns
        // into an error.
        const Json value = Json::parse(text, nullptr, false);
        if (value.is_discarded()) throw DataError(QStringLiteral("the payload is not valid JSON"));
        return value;
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.services.google_signin_service"))
            .warning(QStringLiteral("Failed to decrypt Google Sign-In tokens: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

QByteArray decode_token_file_text(const QByteArray& text)
{
    QByteArray alphabet_only;
    for (const char c : text) {
        const bool letter_or_digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letter_or_digit || c == '+' || c == '/' || c == '=') alphabet_only.append(c);
    }
    // "QUI=" has a padding of 1 and "QQ==" of 2. A "=" before that tail, as in "Q=I=", is refused
    // below, and so is "QUI", whose length is no multiple of 4. Empty text passes and decodes to
    // no bytes.
    const qsizetype padding = alphabet_only.endsWith("==") ? 2 : alphabet_only.endsWith('=') ? 1 : 0;
    if (alphabet_only.size() % 4 != 0 || alphabet_only.left(alphabet_only.size() - padding).contains('=')) {
        throw DataError(QStringLiteral("Incorrect Base64 padding"));
    }
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(alphabet_only, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw DataError(QStringLiteral("Invalid Base64 text"));
    return *decoded;
}

void write_token_file(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    // Always throws, so nothing after a call to it runs.
    const auto fail = [&] { throw DataError(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString())); };
    if (!file.open(QIODevice::WriteOnly)) fail();
    // The file is made owner-only before the tokens are in it, so they are never readable by others.
    if (!file.setPermissions(kOwnerFile) || file.write(text) != text.size()) {
        file.cancelWriting();
        fail();
    }
    // QSaveFile has written to a temporary file up to here; only the commit puts it in the place
    // of the old one.
    if (!file.commit()) fail();
}
