/*
 * Runs the openssl command step by step in a temporary folder: first the authority, then the
 * server's key and request, then the signing that needs both. The steps pass files to each other
 * by bare name, and a failure in one throws out of the constructor.
 */
#include "support/loopback_certificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {

void run_openssl(const QString& folder, const QStringList& arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is also false when openssl cannot be started or takes longer than 60
    // seconds.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        throw std::runtime_error(
            ("openssl " + arguments.join(' ') + " failed: " + openssl.readAllStandardError()).toStdString());
    }
}

}  // namespace

LoopbackCertificates::LoopbackCertificates()
{
    const QString folder = dir_.path();
    // -nodes leaves the key without a passphrase, so openssl does not stop to ask for one.
    run_openssl(folder, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                         "-days", "2", "-subj", "/CN=Corvun Test Authority", "-addext",
                         "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    run_openssl(folder, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                         "/CN=127.0.0.1"});
    QFile extensions(path("server.ext"));
    if (!extensions.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write server.ext");
    // Clients compare the address they connect to with subjectAltName, so the IP entry has to be
    // there.
    extensions.write(
        "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
        "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl reads it.
    extensions.close();
    run_openssl(folder, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                         "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
}

QString LoopbackCertificates::path(const char* name) const
{
    return QDir(dir_.path()).filePath(QString::fromLatin1(name));
}
