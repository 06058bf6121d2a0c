#include "app/application.h"

#include "data/local_db.h"

#include <QGuiApplication>

CorvunApp::~CorvunApp() = default;

std::unique_ptr<CorvunApp> create_app(int& argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    auto corvun = std::make_unique<CorvunApp>();
    corvun->app = std::make_unique<QApplication>(argc, argv);
    corvun->db = std::make_unique<LocalDatabase>();
    corvun->window = std::make_unique<QMainWindow>();
    corvun->window->setWindowTitle(QStringLiteral("Home - Corvun"));
    corvun->window->resize(1280, 800);
    corvun->window->show();
    return corvun;
}
