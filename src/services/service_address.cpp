/*
 * Judges a service's base address from the parsed URL alone, without looking up a name or opening
 * a connection.
 */
#include "services/service_address.h"

#include <QHostAddress>

namespace {

bool is_loopback_host(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // Text that is no IP address gives a null QHostAddress, so "localhost" is the one name
    // accepted as this computer.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

bool is_acceptable_service_address(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    const bool local = scheme == QLatin1String("http") && is_loopback_host(url.host());
    return url.isValid() && !url.host().isEmpty() && (secure || local) && !url.hasQuery() && !url.hasFragment()
           && url.userInfo().isEmpty();
}
