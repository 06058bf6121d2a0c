#pragma once

#include "services/service_hub.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AuthManager;
class CorvunSplashScreen;
class LocalDatabase;
class LoginWindow;
class MainWindow;
class QThread;
class RegistrationWindow;

// Decides which window the user sees between start-up and the main window: the sign-in window,
// or the first-run registration while no account exists. Owns the shared database, the account
// manager and the windows for the whole run. Built on the start-up thread, used on the
// user-interface thread.
class AppController : public QObject {
    Q_OBJECT

public:
    using MainWindowFactory = std::function<std::unique_ptr<MainWindow>(AuthManager& auth_manager)>;

    // `make_main_window` builds the main window after a sign-in; by default the program's own.
    explicit AppController(std::unique_ptr<LocalDatabase> db, const ServiceHub& services = program_services(),
                           MainWindowFactory make_main_window = {});
    ~AppController() override;

    std::unique_ptr<LocalDatabase> db;
    std::unique_ptr<AuthManager> auth_manager;
    QPointer<LoginWindow> login_window;
    QPointer<RegistrationWindow> registration_window;
    std::unique_ptr<MainWindow> main_window;
    QPointer<CorvunSplashScreen> _splash;
    // What the start put right before the database opened, shown before the first window.
    QString startup_notice;

    bool _has_users();
    // Starts restoring the stored account session on a thread of its own, shows the sign-in or
    // the registration window without waiting for it, and checks the database file for damage
    // in the background.
    void start(CorvunSplashScreen* splash = nullptr);
    void _show_login();
    void _show_registration();
    void on_login_success();
    void _on_register_from_login();
    void _on_registration_success(bool signed_in);
    void _on_signin_from_registration();
    // After a restore whose data lacks the signed-in account: the sign-in window, with why.
    void _on_account_gone();

signals:
    // The stored account session's restore has ended: signed in with its tokens handed to the
    // backend calls, or not (none stored, refused, out of reach, failed).
    void account_checked(bool signed_in);

public slots:
    // Rebuilds the main window's frame in the live theme, keeping the page on screen.
    void soft_reload_main_window();

private:
    void start_account_check();
    // Builds the main window's frame ahead of the sign-in, once, while nobody is signed in.
    void prepare_main_window();
    void show_main_window();
    // Runs a window signal's handler; an error is logged and shown instead of crossing the loop.
    void guarded(const QString& what, const std::function<void()>& work);

    const ServiceHub& services_;
    MainWindowFactory make_main_window_;
    // Built before the sign-in, not shown: what the sign-in turns into main_window.
    std::unique_ptr<MainWindow> prepared_window_;
    // The restore of the stored account session; waited for when the controller goes.
    std::unique_ptr<QThread> account_check_;
};
