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

// Creates the application object, opens the database and shows the window. Null when the
// database could not be opened; the reason has then been logged and shown.
std::unique_ptr<CorvunApp> create_app(int& argc, char** argv);

// Opens the shared database. When that fails, logs the reason, shows it in an error box
// (returning once the box is closed) and returns null.
std::unique_ptr<LocalDatabase> open_shared_database();
