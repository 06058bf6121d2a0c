/*
 * Takes the program from process start to its running controller. create_app builds the Qt
 * application, shows the splash screen, starts the start-up worker and returns while that worker
 * still runs. The worker's result comes back through queued signals: on_startup_finished takes the
 * controller over, styles the application and starts it, while end_failed_startup shows the reason
 * and ends the event loop with 1. The remaining functions guard the data: they claim the folder,
 * repair it and open the database, turning failures into text a user can act on.
 */
#include "app/application.h"

#include "app/app_controller.h"
#include "app/global_behavior_filter.h"
#include "app/startup_worker.h"
#include "app/taskbar_identity.h"
#include "core/config.h"
#include "core/data_folder_lock.h"
#include "core/errors.h"
#include "core/logging.h"
#include "data/local_db.h"
#include "services/backup/backup_locations.h"
#include "services/backup/restore_journal.h"
#include "ui/app_icon.h"
#include "ui/hdpi_icon.h"
#include "ui/message_box.h"
#include "ui/splash_screen.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/url_opener.h"
#include "ui/wheel_guard.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <sqlite3.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

CorvunApp::~CorvunApp()
{
    // Destroying a QThread that still runs aborts the program, so the worker is waited for first.
    // The controller and its windows then go while the application object still exists; app is
    // declared first in CorvunApp and is therefore destroyed last.
    if (_startup_worker) _startup_worker->wait();
    controller.reset();
}

namespace {

// SQLite's own text for a file another program keeps locked past the wait means nothing at the
// desk; the other failures (not a database, cannot be opened, a newer version) say what is wrong.
QString startup_failure_text(const std::exception& error)
{
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    if (database && (database->code() == SQLITE_BUSY || database->code() == SQLITE_LOCKED)) {
        // The returned sentence replaces SQLite's text for the user, so the original is kept in
        // the log.
        get_logger(QStringLiteral("src.app")).warning(database->message());
        return QStringLiteral("Another program is writing to the database. Close it and start Corvun again.");
    }
    return QString::fromUtf8(error.what());
}

}  // namespace

QString repair_data_folder()
{
    const Logger log = get_logger(QStringLiteral("src.services.backup_service"));
    remove_backup_work_files();
    keep_backups_private();
    try {
        return repair_interrupted_restore(_compute_canonical_db_path(), log);
    } catch (const std::exception&) {
        return {};  // no data folder: opening the database says why
    }
}

std::unique_ptr<LocalDatabase> open_database_for_startup()
{
    // Declared outside the try so that the handler can tell the two failures apart: still empty
    // means finding the path failed, filled means opening the file did.
    QString path;
    try {
        path = get_db_path();
        return std::make_unique<LocalDatabase>(path);
    } catch (const std::exception& error) {
        QString reason = startup_failure_text(error);
        if (!path.isEmpty()) reason += QStringLiteral("\n\nDatabase file: ") + QDir::toNativeSeparators(path);
        // The error's type and SQLite code end here; callers get finished text in UTF-8. A locked
        // file, for example, gives the "Another program is writing" sentence, a blank line and the
        // file's path.
        throw std::runtime_error(reason.toStdString());
    }
}

void report_second_start()
{
    const QString text = QStringLiteral("Corvun is already running for this data folder.");
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    show_error(nullptr, QStringLiteral("Corvun"), text);
}

bool claim_data_folder(DataFolderLock& lock)
{
    // An empty name means no other computer is involved, so there is nothing to ask: the start
    // goes on, or is refused because a program here holds the folder.
    if (lock.other_computer().isEmpty()) {
        if (!lock.held_elsewhere()) return true;
        report_second_start();
        return false;
    }
    const QString question =
        QStringLiteral(
            "This data folder is in use by Corvun on the computer \"%1\".\n\n"
            "If Corvun is no longer running there (the folder was moved or copied from that computer, "
            "or Corvun stopped there without closing), this computer can take the folder over. "
            "Taking it over while Corvun still runs there can damage the data.\n\n"
            "Take the data folder over?")
            .arg(lock.other_computer());
    // A refusal ends the start without a further message, since the user has just made that
    // choice.
    if (!show_question(nullptr, QStringLiteral("Corvun"), question)) return false;
    if (lock.take_over()) return true;
    report_second_start();
    return false;
}

void report_startup_failure(const QString& reason)
{
    get_logger(QStringLiteral("src.app")).error(QStringLiteral("Start-up failed: ") + reason);
    show_error(nullptr, QStringLiteral("Start-up failed"), reason);
}

std::unique_ptr<LocalDatabase> open_shared_database()
{
    try {
        return open_database_for_startup();
    } catch (const std::exception& error) {
        report_startup_failure(QString::fromUtf8(error.what()));
        return nullptr;
    }
}

namespace {

// Ends the run with status 1 after the user has read why.
void end_failed_startup(CorvunApp* corvun, const QString& reason)
{
    // The error box blocks until it is closed, so the splash goes first. It is a QPointer and may
    // already be null.
    if (corvun->splash) corvun->splash->close();
    report_startup_failure(reason);
    // This has an effect only while an event loop runs, which the queued delivery of the worker's
    // signals provides.
    QCoreApplication::exit(1);
}

void on_startup_finished(CorvunApp* corvun, AppController* built)
{
    // Ownership is taken before anything can throw, so a failure below still leaves the controller
    // to be freed with CorvunApp.
    corvun->controller.reset(built);
    try {
        if (corvun->splash) corvun->splash->set_status(QStringLiteral("Applying styles..."));
        apply_global_styles(corvun->app.get());
        // Slots run in the order they were connected. The controller's constructor has already
        // connected its own theme_changed handler, so the old frame is dropped before this
        // restyling; the rebuild waits for styles_reapplied instead of theme_changed.
        QObject::connect(ThemeManager::signal(), &ThemeSignal::theme_changed, corvun->app.get(),
                         &reapply_global_styles);
        QObject::connect(style_signal(), &StyleSignal::styles_reapplied, built,
                         &AppController::soft_reload_main_window);
        built->start(corvun->splash);
    } catch (const std::exception& error) {
        end_failed_startup(corvun, QString::fromUtf8(error.what()));
    }
}

}  // namespace

std::unique_ptr<QApplication> make_qt_application(int& argc, char** argv)
{
    // Keeps fractional screen scales as they are: 150% stays 1.5 instead of being rounded to a
    // whole factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    set_taskbar_identity(QStringLiteral("corvun.software.app.1"));
    // The page preview's web engine shares its GL contexts with the window's; set before the
    // application exists, as the engine asks.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return std::make_unique<QApplication>(argc, argv);
}

std::unique_ptr<CorvunApp> create_app(int& argc, char** argv, NetworkProbeTargets probe_targets, PageTable pages,
                                      std::unique_ptr<QApplication> app)
{
    auto corvun = std::make_unique<CorvunApp>();
    // Qt keeps referring to argc and argv, so both must outlive the application object.
    corvun->app = app ? std::move(app) : make_qt_application(argc, argv);
    register_url_opener_for_services();

    corvun->splash = new CorvunSplashScreen();
    corvun->splash->show();
    // No event loop runs yet, so the splash paints and stays responsive only through these calls
    // between the steps.
    QApplication::processEvents();

    const QString icon_path = application_icon_path();
    if (QFileInfo::exists(icon_path)) QApplication::setWindowIcon(load_hdpi_icon(icon_path));
    QApplication::processEvents();

    corvun->_global_filter = new GlobalBehaviorFilter(corvun->app.get());
    corvun->app->installEventFilter(corvun->_global_filter);
    // Qt calls the filter installed last first, so WheelGuard sees an event before the global
    // filter does. Both are handed the application as their parent.
    corvun->app->installEventFilter(new WheelGuard(corvun->app.get()));
    QApplication::processEvents();

    corvun->splash->set_status(QStringLiteral("Loading core modules..."));
    corvun->_startup_worker = std::make_unique<StartupWorker>(std::move(probe_targets), std::move(pages));
    // The unique_ptr is moved out to the caller, but the object it points to stays where it is, so
    // the handlers hold its plain address.
    CorvunApp* running = corvun.get();
    // Both outcomes are connected before the worker starts, so neither can be missed. Queued with
    // the application as receiver, they run on its thread, where widgets may be touched, and not
    // inside create_app.
    QObject::connect(
        corvun->_startup_worker.get(), &StartupWorker::finished_init, corvun->app.get(),
        [running](AppController* built) { on_startup_finished(running, built); }, Qt::QueuedConnection);
    QObject::connect(
        corvun->_startup_worker.get(), &StartupWorker::failed_init, corvun->app.get(),
        [running](const QString& reason) { end_failed_startup(running, reason); }, Qt::QueuedConnection);
    corvun->_startup_worker->start();
    // The controller is still null here; it is set once the caller's event loop delivers
    // finished_init.
    return corvun;
}
