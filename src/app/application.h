#pragma once

#include <QApplication>
#include <QMainWindow>

#include <memory>

class LocalDatabase;

// The running program: the Qt application, the shared database and the window.
struct CorvunApp {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<LocalDatabase> db;
    std::unique_ptr<QMainWindow> window;
    ~CorvunApp();
};

// Creates the application object, opens the database and shows the window.
std::unique_ptr<CorvunApp> create_app(int& argc, char** argv);
