/*
 * Makes a key pair and signs with it by running openssl inside a temporary folder. The private key
 * stays there as a file between calls, so signing depends on the constructor having finished and
 * on the folder living as long as the object. A failed step throws.
 */
#include "support/release_key.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {

void run_openssl(const QString& folder, const QStringList& arguments)
{
    QProcess openssl;
    // Lets the arguments use bare file names, which openssl resolves inside the key's folder.
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        throw std::runtime_error(
            ("openssl " + arguments.join(' ') + " failed: " + openssl.readAllStandardError()).toStdString());
    }
}

QByteArray read_all(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + path).toStdString());
    return file.readAll();
}

}  // namespace

ReleaseKey::ReleaseKey()
{
    const QString folder = dir_.path();
    run_openssl(folder, {"genpkey", "-algorithm", "ed25519", "-out", "release.pem"});
    run_openssl(folder, {"pkey", "-in", "release.pem", "-pubout", "-outform", "DER", "-out", "release.der"});
    public_key_ = QString::fromLatin1(read_all(QDir(folder).filePath("release.der")).toBase64());
}

QByteArray ReleaseKey::sign(const QByteArray& bytes) const
{
    const QDir folder(dir_.path());
    QFile message(folder.filePath("message.bin"));
    // A short write counts as a failure too, since the signature would otherwise cover only part
    // of `bytes`.
    if (!message.open(QIODevice::WriteOnly) || message.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the message to sign");
    // Closing flushes the buffered bytes to disk before openssl reads the file.
    message.close();
    run_openssl(dir_.path(),
                {"pkeyutl", "-sign", "-rawin", "-inkey", "release.pem", "-in", "message.bin", "-out", "message.sig"});
    return read_all(folder.filePath("message.sig"));
}
