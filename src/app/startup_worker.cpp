#include "app/startup_worker.h"

#include "app/app_controller.h"
#include "app/application.h"
#include "data/local_db.h"
#include "ui/theme.h"

#include <QCoreApplication>

#include <exception>

StartupWorker::StartupWorker() = default;

void StartupWorker::run()
{
    _ensure_theme_loaded();
    try {
        auto controller = std::make_unique<AppController>(open_database_for_startup());
        controller->moveToThread(QCoreApplication::instance()->thread());
        emit finished_init(controller.release());
    } catch (const std::exception& error) {
        emit failed_init(QString::fromUtf8(error.what()));
    }
}
