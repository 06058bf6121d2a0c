#pragma once

#include "app/network_check_worker.h"

#include <QTcpServer>

// Probe targets for a main window under test: a loopback port that was just closed, so every
// probe answers offline at once and nothing leaves the machine. Header-only: the tests that use
// it link the user-interface layer.
inline NetworkProbeTargets refused_probe_targets()
{
    QTcpServer closing;
    closing.listen(QHostAddress::LocalHost);
    const quint16 closed_port = closing.serverPort();
    return {QHostAddress::LocalHost, closed_port, {{QHostAddress::LocalHost, closed_port}}, 500};
}
