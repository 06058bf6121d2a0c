#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QThread>

// True for a local address that means no network lease: link-local "169.254." or "0.0.0.0".
bool local_address_means_offline(const QString& local_address);

// Where the probe looks. The route target only makes the system pick a local address (a UDP
// connect sends nothing); the reachability targets are tried in order by TCP.
struct NetworkProbeTargets {
    QHostAddress route_target;
    quint16 route_port = 80;
    QList<QPair<QHostAddress, quint16>> reachability;
    int connect_timeout_ms = 2000;
};

// Two well-known public DNS resolvers: the local address is taken toward the first, TCP port 53
// of the second and then of the first must accept.
NetworkProbeTargets public_resolver_targets();

// One probe on its own thread; emits result exactly once. Every failure is an answer: offline.
class _NetworkCheckWorker : public QThread {
    Q_OBJECT

public:
    explicit _NetworkCheckWorker(NetworkProbeTargets targets = public_resolver_targets());

signals:
    void result(bool is_online);

protected:
    void run() override;

private:
    bool probe() const;
    NetworkProbeTargets targets_;
};
