/*
 * Decides whether the computer is online in two stages: a UDP connect makes the system choose a
 * local address, and only a usable one lets the TCP attempts run. The targets come from the
 * environment variable when it names a valid host, else from the two resolvers. Nothing is kept
 * between calls, so each probe looks at the network afresh.
 */
#include "services/network_probe.h"

#include <QTcpSocket>
#include <QUdpSocket>

bool local_address_means_offline(const QString& local_address)
{
    return local_address.startsWith(QLatin1String("169.254.")) || local_address == QLatin1String("0.0.0.0");
}

NetworkProbeTargets public_resolver_targets()
{
    const QHostAddress first(QStringLiteral("8.8.8.8"));
    const QHostAddress second(QStringLiteral("1.1.1.1"));
    return {first, 80, {{second, 53}, {first, 53}}, 2000};
}

NetworkProbeTargets default_probe_targets()
{
    const QString named = qEnvironmentVariable(kProbeHostsVariable);
    NetworkProbeTargets targets = public_resolver_targets();
    QList<QPair<QHostAddress, quint16>> hosts;
    for (const QString& item : named.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Splitting at the last colon keeps the inner colons of an IPv6 address: "::1:8080" gives
        // "::1" and 8080.
        const qsizetype colon = item.lastIndexOf(QLatin1Char(':'));
        bool port_ok = false;
        const uint port = item.mid(colon + 1).toUInt(&port_ok);
        const QHostAddress address(item.left(colon).trimmed());
        // A colon at -1 (none) or 0 (no host) rules the item out; a bad item is skipped alone and
        // the rest still count.
        if (colon <= 0 || !port_ok || port == 0 || port > 65535 || address.isNull()) continue;
        hosts.append({address, static_cast<quint16>(port)});
    }
    if (hosts.isEmpty()) return targets;
    targets.route_target = hosts.first().first;
    targets.route_port = hosts.first().second;
    targets.reachability = hosts;
    return targets;
}

bool probe_network(const NetworkProbeTargets& targets)
{
    {
        QUdpSocket route;
        route.connectToHost(targets.route_target, targets.route_port);
        if (!route.waitForConnected(targets.connect_timeout_ms)) return false;
        const QHostAddress local = route.localAddress();
        if (local.isNull() || local_address_means_offline(local.toString())) return false;
    }
    for (const auto& [host, port] : targets.reachability) {
        QTcpSocket connection;
        connection.connectToHost(host, port);
        if (connection.waitForConnected(targets.connect_timeout_ms)) {
            // One accepted connection settles the answer, so it is dropped at once and later
            // targets are not tried.
            connection.abort();
            return true;
        }
    }
    return false;
}
