#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtDebug>

// Decrypting the stored token formats with the openssl command alone, so a test checks the
// format from outside the code that writes it.

// The program's standard output, or empty when it fails.
inline QByteArray run_program(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// Base64 of a 16-byte IV and AES-256-CBC under PBKDF2-HMAC-SHA256(seed, first 16 bytes of
// SHA-256(seed), 50000 iterations, 32 bytes), decrypted.
inline QByteArray openssl_decrypt_token_text(const QByteArray& base64_text, const QByteArray& seed)
{
    const QByteArray layer = QByteArray::fromBase64(base64_text);
    const QByteArray salt = QCryptographicHash::hash(seed, QCryptographicHash::Sha256).left(16);
    const QByteArray derived =
        run_program(QStringLiteral("openssl"),
                    {"kdf", "-keylen", "32", "-kdfopt", "digest:SHA256", "-kdfopt", "pass:" + QString::fromUtf8(seed),
                     "-kdfopt", "hexsalt:" + salt.toHex(), "-kdfopt", "iter:50000", "PBKDF2"});
    const QByteArray key = derived.trimmed().replace(':', "").toLower();
    QTemporaryDir dir;
    const QString cipher_path = dir.filePath(QStringLiteral("cipher.bin"));
    QFile cipher(cipher_path);
    if (!cipher.open(QIODevice::WriteOnly)) return {};
    cipher.write(layer.mid(16));
    cipher.close();
    return run_program(QStringLiteral("openssl"), {"enc", "-d", "-aes-256-cbc", "-K", QString::fromLatin1(key), "-iv",
                                                   QString::fromLatin1(layer.left(16).toHex()), "-in", cipher_path});
}
