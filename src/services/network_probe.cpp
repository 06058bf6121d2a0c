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
            connection.abort();
            return true;
        }
    }
    return false;
}
