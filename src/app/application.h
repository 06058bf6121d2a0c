#pragma once

#include "app/network_check_worker.h"
#include "app/page_table.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <memory>

class AppController;
class CorvunSplashScreen;
class DataFolderLock;
class GlobalBehaviorFilter;
class LocalDatabase;
class StartupWorker;

// The running program: the Qt application with its input and wheel filters, the splash screen while the
// start-up worker runs, and from then on the controller.
struct CorvunApp {
    std::unique_ptr<QApplication> app;
    QPointer<CorvunSplashScreen> splash;
    GlobalBehaviorFilter* _global_filter = nullptr;
    std::unique_ptr<StartupWorker> _startup_worker;
    std::unique_ptr<AppController> controller;
    ~CorvunApp();
};

// The Qt application object, made with the settings that must be given before it exists.
std::unique_ptr<QApplication> make_qt_application(int& argc, char** argv);

// Creates the application object (or takes `app`, made by make_qt_application for a question
// asked before the start), shows the splash screen and starts the start-up worker.
// When start-up fails later, the reason is logged and shown and the event loop ends with 1.
// The main window probes the network at `probe_targets` and holds `pages`.
std::unique_ptr<CorvunApp> create_app(int& argc, char** argv,
                                      NetworkProbeTargets probe_targets = default_probe_targets(),
                                      PageTable pages = default_page_table(),
                                      std::unique_ptr<QApplication> app = nullptr);

// Whether this start may use the data folder `lock` could not take at once: a program still
// running on this computer refuses it (report_second_start); the lock of another computer is
// taken over when the user answers that no program runs there any more. Needs the Qt
// application.
bool claim_data_folder(DataFolderLock& lock);

// Puts right what a backup or restore killed part-way left in the data folder, before the
// database opens: their clear-text files go, and an interrupted restore is undone. Returns what
// the user is to be told, empty when nothing was put back. Never throws.
QString repair_data_folder();

// Opens the shared database. Throws with the reason (and the database file, when its path is
// known) when it cannot be opened or prepared.
std::unique_ptr<LocalDatabase> open_database_for_startup();

// Says that another program already runs on this data folder, on the error stream and in an error
// box, returning once the box is closed. Logs nothing: the log belongs to the running program.
void report_second_start();

// Logs a start-up failure and shows it in an error box, returning once the box is closed.
void report_startup_failure(const QString& reason);

// Opens the shared database. When that fails, logs the reason, shows it in an error box
// (returning once the box is closed) and returns null.
std::unique_ptr<LocalDatabase> open_shared_database();
