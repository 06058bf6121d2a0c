#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

// The internet check by socket operations alone: no HTTP request and no name to resolve, so it
// never waits on a slow server.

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

// Names the probe's hosts instead of the public resolvers, as "address:port" items separated by
// commas (the first is also the route target): the test suite points every probe at loopback.
inline constexpr const char* kProbeHostsVariable = "CORVUN_PROBE_HOSTS";

// The targets of kProbeHostsVariable when it holds at least one valid item, else
// public_resolver_targets(). Every caller that does not name its own targets probes these.
NetworkProbeTargets default_probe_targets();

// Blocks the calling thread (at most one connect time-out per reachability target). Every
// socket failure is an answer: offline.
bool probe_network(const NetworkProbeTargets& targets);
