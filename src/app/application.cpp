#include "app/application.h"

#include "core/config.h"
#include "core/logging.h"
#include "data/local_db.h"
#include "ui/message_box.h"

#include <QDir>
#include <QGuiApplication>

#include <exception>

CorvunApp::~CorvunApp() = default;

std::unique_ptr<LocalDatabase> open_shared_database()
{
    QString path;
    try {
        path = get_db_path();
        return std::make_unique<LocalDatabase>(path);
    } catch (const std::exception& error) {
        QString reason = QString::fromUtf8(error.what());
        if (!path.isEmpty()) reason += QStringLiteral("\n\nDatabase file: ") + QDir::toNativeSeparators(path);
        get_logger(QStringLiteral("src.app")).error(QStringLiteral("Start-up failed: ") + reason);
        show_error(nullptr, QStringLiteral("Start-up failed"), reason);
        return nullptr;
    }
}

std::unique_ptr<CorvunApp> create_app(int& argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    auto corvun = std::make_unique<CorvunApp>();
    corvun->app = std::make_unique<QApplication>(argc, argv);
    corvun->db = open_shared_database();
    if (!corvun->db) return nullptr;
    corvun->window = std::make_unique<QMainWindow>();
    corvun->window->setWindowTitle(QStringLiteral("Home - Corvun"));
    corvun->window->resize(1280, 800);
    corvun->window->show();
    return corvun;
}
