#include "app/startup_worker.h"

#include "app/app_controller.h"
#include "app/application.h"
#include "app/main_window.h"
#include "data/local_db.h"
#include "ui/theme.h"

#include <QCoreApplication>

#include <exception>

StartupWorker::StartupWorker(NetworkProbeTargets probe_targets, PageTable pages)
    : probe_targets_(std::move(probe_targets)), pages_(std::move(pages))
{}

void StartupWorker::run()
{
    _ensure_theme_loaded();
    try {
        // The stored account is restored by the controller, on a thread of its own.
        const ServiceHub& services = program_services();
        const QString repaired = repair_data_folder();
        auto controller =
            std::make_unique<AppController>(open_database_for_startup(), services,
                                            [&services, targets = probe_targets_, pages = pages_](AuthManager& auth) {
                                                return std::make_unique<MainWindow>(auth, pages, services, targets);
                                            });
        controller->startup_notice = repaired;
        controller->moveToThread(QCoreApplication::instance()->thread());
        emit finished_init(controller.release());
    } catch (const std::exception& error) {
        emit failed_init(QString::fromUtf8(error.what()));
    }
}
