#pragma once

#include "services/network_probe.h"

#include <QThread>

// One probe on its own thread; emits result exactly once. Every failure is an answer: offline.
class _NetworkCheckWorker : public QThread {
    Q_OBJECT

public:
    explicit _NetworkCheckWorker(NetworkProbeTargets targets = default_probe_targets());

signals:
    void result(bool is_online);

protected:
    void run() override;

private:
    NetworkProbeTargets targets_;
};
