/*
 * Joins the system's authorities, the bundle beside the executable and the extra bundles into one
 * list, and sets it on a copy of Qt's default configuration. A bundle adds authorities and
 * replaces none.
 */
#include "services/backend/tls_trust.h"

#include "core/environment.h"
#include "core/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>

QSslConfiguration program_tls_configuration(const QStringList& extra_bundles)
{
    const Logger log = get_logger(QStringLiteral("src.services.api_client"));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    QStringList bundles{QDir(QFileInfo(executable_path()).absolutePath()).filePath(QStringLiteral("cacert.pem"))};
    bundles += extra_bundles;
    for (const QString& bundle : std::as_const(bundles)) {
        // A missing bundle is passed over silently; one that exists but yields no certificate is
        // logged and skipped.
        if (!QFileInfo::exists(bundle)) continue;
        const QList<QSslCertificate> found = QSslCertificate::fromPath(bundle, QSsl::Pem);
        if (found.isEmpty()) {
            log.warning(QStringLiteral("The certificate bundle \"%1\" holds no certificate.").arg(bundle));
            continue;
        }
        log.debug(QStringLiteral("Using the certificate bundle \"%1\".").arg(bundle));
        authorities += found;
    }
    // This replaces the configuration's own list, so the system's authorities have to be in
    // `authorities` already.
    tls.setCaCertificates(authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}
