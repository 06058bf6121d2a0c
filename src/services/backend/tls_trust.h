#pragma once

#include <QSslConfiguration>
#include <QStringList>

// The certificate authorities backend calls are verified against: the system's, plus those of
// a "cacert.pem" beside the executable when the installation ships one, plus those of every
// file in `extra_bundles`. Verification itself is never switched off.
QSslConfiguration program_tls_configuration(const QStringList& extra_bundles = {});
