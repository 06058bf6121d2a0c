#pragma once

#include <QString>
#include <QTemporaryDir>

// A certificate authority made for one test with the openssl command, and a server certificate
// it signed for 127.0.0.1, all as PEM files in a temporary folder.
class LoopbackCertificates {
public:
    LoopbackCertificates();
    QString authority() const { return path("ca.pem"); }
    QString server_certificate() const { return path("server.pem"); }
    QString server_key() const { return path("server.key"); }

private:
    QString path(const char* name) const;
    QTemporaryDir dir_;
};
