#pragma once

#include <QString>
#include <QThread>

#include "app/app_controller.h"
#include "app/network_check_worker.h"
#include "app/page_table.h"

// Does the slow part of start-up off the user-interface thread: reads the saved theme and
// builds the controller, which opens and prepares the database. Runs once.
class StartupWorker : public QThread {
    Q_OBJECT

public:
    // The main window it leads to probes the network at `probe_targets` and holds `pages`.
    StartupWorker(NetworkProbeTargets probe_targets, PageTable pages);

signals:
    // The controller, moved to the user-interface thread; the receiver takes it over.
    void finished_init(AppController* controller);
    // The database could not be opened or prepared, or the controller failed to build.
    void failed_init(const QString& reason);

protected:
    void run() override;

private:
    const NetworkProbeTargets probe_targets_;
    const PageTable pages_;
};
