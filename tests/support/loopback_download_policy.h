#pragma once

#include "services/download_policy.h"

#include <QHostAddress>

// The program's https-only policy, plus http:// to this computer for the loopback servers of the
// tests. Header-only: the tests that use it link the services layer.
inline bool https_or_loopback(const QUrl& url)
{
    if (https_only(url)) return true;
    const QHostAddress host(url.host());
    return url.scheme() == QLatin1String("http") && !host.isNull() && host.isLoopback();
}
