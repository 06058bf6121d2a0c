/*
 * Turns a password and its salt text into the hash text that accounts store, and checks passwords
 * against it. The salt text becomes bytes first, through the lenient decoder or, where that yields
 * nothing, as UTF-8. Verification takes the derivation as a parameter, so a hash begun earlier
 * passes through the same comparison as a fresh one.
 */
#include "auth/security.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kDerivedKeyBytes = 32;

int base64_value(char16_t c)
{
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a' + 26;
    if (c >= u'0' && c <= u'9') return c - u'0' + 52;
    if (c == u'+') return 62;
    if (c == u'/') return 63;
    return -1;
}

QByteArray salt_bytes(const QString& salt)
{
    if (salt.isEmpty()) return {};
    if (const auto decoded = decode_lenient_base64(salt)) return *decoded;
    return salt.toUtf8();
}

}  // namespace

std::optional<QByteArray> decode_lenient_base64(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F) return std::nullopt;
    }
    QByteArray out;
    int group_size = 0;  // data characters in the current group of four
    int pads = 0;        // "=" counted since the last data character
    unsigned left_bits = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'=') {
            // Padding must fill the group to four: in "QQ==" the two letters give byte 65, the
            // first "=" makes three and the second returns. A "=" after fewer than two characters
            // is skipped and not counted.
            if (group_size >= 2 && group_size + ++pads >= 4) return out;
            continue;
        }
        const int value = base64_value(c);
        if (value < 0) continue;
        pads = 0;
        const auto bits = static_cast<unsigned>(value);
        switch (group_size) {
        case 0:
            left_bits = bits;
            group_size = 1;
            break;
        case 1:
            out.append(static_cast<char>((left_bits << 2) | (bits >> 4)));
            left_bits = bits & 0x0F;
            group_size = 2;
            break;
        case 2:
            out.append(static_cast<char>((left_bits << 4) | (bits >> 2)));
            left_bits = bits & 0x03;
            group_size = 3;
            break;
        default:
            out.append(static_cast<char>((left_bits << 6) | bits));
            group_size = 0;
            break;
        }
    }
    // "abcd" decodes to three bytes, but "abcde" leaves group_size at 1 and gives nothing, so
    // salt_bytes uses its five characters as they stand.
    if (group_size != 0) return std::nullopt;
    return out;
}

QString generate_salt()
{
    QByteArray bytes(kSaltBytes, '\0');
    // Throwing here keeps the zero-filled buffer from ever being handed out as a salt.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kSaltBytes) != 1) {
        throw std::runtime_error("the system random source failed");
    }
    return QString::fromLatin1(bytes.toBase64());
}

QString hash_password(const QString& password, const QString& salt)
{
    const QByteArray password_bytes = password.toUtf8();
    const QByteArray salt_data = salt_bytes(salt);
    unsigned char key[kDerivedKeyBytes];
    // The iteration count and key length are not part of the returned text, so changing either
    // makes every hash already stored stop matching.
    const int ok = PKCS5_PBKDF2_HMAC(password_bytes.constData(), static_cast<int>(password_bytes.size()),
                                     reinterpret_cast<const unsigned char*>(salt_data.constData()),
                                     static_cast<int>(salt_data.size()), kPasswordHashIterations, EVP_sha256(),
                                     kDerivedKeyBytes, key);
    if (ok != 1) throw std::runtime_error("password derivation failed");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), kDerivedKeyBytes).toBase64());
}

bool verify_password(const QString& password, const QString& salt, const QVariant& expected_hash,
                     const PasswordHasher& hasher)
{
    if (expected_hash.typeId() != QMetaType::QString) return false;
    try {
        const QByteArray computed = hasher(password, salt).toUtf8();
        const QByteArray expected = expected_hash.toString().toUtf8();
        // CRYPTO_memcmp reads the same number of bytes from both buffers, so unequal lengths must
        // be turned away first.
        if (computed.size() != expected.size()) return false;
        return CRYPTO_memcmp(computed.constData(), expected.constData(), static_cast<size_t>(computed.size())) == 0;
    } catch (const std::exception&) {
        // A derivation that throws, here or on a worker whose result the hasher fetches, counts as
        // a mismatch.
        return false;
    }
}
