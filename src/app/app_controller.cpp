#include "app/app_controller.h"

#include "app/database_damage_check.h"
#include "app/login/login_window.h"
#include "app/login/registration_window.h"
#include "app/main_window.h"
#include "auth/auth_manager.h"
#include "core/logging.h"
#include "data/local_db.h"
#include "operations/common/services.h"
#include "services/account_sign_in.h"
#include "services/template_sync.h"
#include "ui/after_first_paint.h"
#include "ui/message_box.h"
#include "ui/splash_screen.h"
#include "ui/theme.h"

#include <QApplication>
#include <QThread>
#include <QVariant>

#include <exception>

AppController::AppController(std::unique_ptr<LocalDatabase> database, const ServiceHub& services,
                             MainWindowFactory make_main_window)
    : db(std::move(database)), auth_manager(std::make_unique<AuthManager>(*db)), services_(services),
      make_main_window_(std::move(make_main_window))
{
    // Made before start-up connects the restyling to the same signal, so this runs first: the
    // new sheet then restyles none of the frame that soft_reload_main_window replaces.
    connect(ThemeManager::signal(), &ThemeSignal::theme_changed, this, [this] {
        if (main_window) main_window->drop_frame();
    });
    if (!make_main_window_) {
        make_main_window_ = [&services](AuthManager& auth) {
            return std::make_unique<MainWindow>(auth, default_page_table(), services);
        };
    }
}

AppController::~AppController()
{
    if (account_check_) account_check_->wait();
    delete login_window;
    delete registration_window;
}

bool AppController::_has_users() { return auth_manager->account_count() > 0; }

void AppController::start(CorvunSplashScreen* splash)
{
    _splash = splash;
    start_account_check();
    if (_splash) {
        _splash->set_status(QStringLiteral("Loading UI..."));
        QApplication::processEvents();
    }
    const bool has_users = _has_users();
    // Built while "Loading UI..." shows, the main window leaves a sign-in at once only the
    // user's own part of it to wait for.
    if (has_users) prepare_main_window();
    if (_splash) _splash->finish();
    if (!startup_notice.isEmpty()) show_warning(nullptr, QStringLiteral("Data Put Back"), startup_notice);
    if (has_users) {
        _show_login();
    } else {
        _show_registration();
    }
    check_database_in_background(db->db_path, this);
}

void AppController::start_account_check()
{
    // Restoring the stored session may wait on the backend for many seconds: the windows do not.
    account_check_.reset(QThread::create([this] {
        bool signed_in = false;
        try {
            AccountSignIn& sign_in = services_.account_sign_in();
            signed_in = sign_in.is_authenticated();
            if (signed_in) {
                QMetaObject::invokeMethod(this, [this] {
                    if (_splash) _splash->set_status(QStringLiteral("Authenticating with Google..."));
                });
                sign_in.inject_jwt_into_api_client();
            }
        } catch (...) {
            // No usable stored session: the user signs in as usual.
        }
        QMetaObject::invokeMethod(this, [this, signed_in] { emit account_checked(signed_in); });
    }));
    account_check_->start();
}

void AppController::_show_login()
{
    login_window = new LoginWindow(*auth_manager);
    // A sign-in faster than the window's preparation prepares it now; Home's figures are read
    // while the sign-in is checked, from the Enter on, while the window is still being built.
    connect(login_window, &LoginWindow::loginStarted, this, [this] {
        std::function<QVariant()> figures;
        if (!prepared_window_) {
            figures = Services(*db).dashboard.figures_read_started(DashboardService::EVERY_GROUP);
        }
        prepare_main_window();
        if (prepared_window_) prepared_window_->read_home_ahead(std::move(figures));
    });
    connect(login_window, &LoginWindow::loginSuccess, this, &AppController::on_login_success);
    connect(login_window, &LoginWindow::registerRequested, this, &AppController::_on_register_from_login);
    login_window->show();
    // While the user types, the main window's frame gets built: the sign-in then waits for
    // the user's own part of it only.
    after_first_paint(login_window, [this] { prepare_main_window(); });
}

void AppController::prepare_main_window()
{
    if (main_window || prepared_window_ || auth_manager->get_current_user()) return;
    guarded(QStringLiteral("Preparing the main window"), [this] {
        prepared_window_ = make_main_window_(*auth_manager);
        prepared_window_->build_home_ahead();
        // Polished now, the show has only the user's part of the window left to polish.
        prepared_window_->ensurePolished();
    });
}

void AppController::_show_registration()
{
    registration_window = new RegistrationWindow(*auth_manager);
    connect(registration_window, &RegistrationWindow::registrationSuccess, this,
            &AppController::_on_registration_success);
    connect(registration_window, &RegistrationWindow::signInRequested, this,
            &AppController::_on_signin_from_registration);
    registration_window->show();
}

void AppController::guarded(const QString& what, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        get_logger(QStringLiteral("src.app")).error(what + QStringLiteral(" failed: ") + reason);
        show_error(nullptr, QStringLiteral("Error"), what + QStringLiteral(" failed: ") + reason);
    }
}

void AppController::show_main_window()
{
    main_window = prepared_window_ ? std::move(prepared_window_) : make_main_window_(*auth_manager);
    main_window->open_session();
    connect(main_window.get(), &MainWindow::account_gone_after_restore, this, &AppController::_on_account_gone);
    main_window->show();
}

void AppController::_on_account_gone()
{
    guarded(QStringLiteral("Opening the sign-in"), [this] {
        if (main_window) {
            main_window->hide();
            main_window.release()->deleteLater();
        }
        _show_login();
        show_warning(login_window, QStringLiteral("Signed Out"),
                     QStringLiteral("The restored data does not hold your account. Please sign in again."));
    });
}

void AppController::on_login_success()
{
    guarded(QStringLiteral("Opening the main window"), [this] {
        if (login_window) login_window->hide();
        show_main_window();
        try {
            services_.template_sync(db->db_path)->sync_in_background();
        } catch (...) {
            // The templates are merged again at the next sign-in.
        }
        if (login_window) login_window->deleteLater();
        login_window = nullptr;
    });
}

void AppController::_on_register_from_login()
{
    guarded(QStringLiteral("Opening the registration"), [this] {
        if (_has_users()) {
            if (login_window) {
                show_warning(login_window, QStringLiteral("Registration Closed"),
                             QStringLiteral("An admin account already exists. Please login."));
            }
            return;
        }
        _show_registration();
        if (login_window) login_window->deleteLater();
        login_window = nullptr;
    });
}

void AppController::_on_registration_success(bool signed_in)
{
    guarded(QStringLiteral("Opening the main window"), [this, signed_in] {
        if (signed_in && auth_manager->get_current_user()) {
            show_main_window();
        } else {
            _show_login();
        }
        if (registration_window) registration_window->deleteLater();
        registration_window = nullptr;
    });
}

void AppController::_on_signin_from_registration()
{
    guarded(QStringLiteral("Opening the sign-in"), [this] {
        _show_login();
        if (registration_window) registration_window->deleteLater();
        registration_window = nullptr;
    });
}

void AppController::soft_reload_main_window()
{
    if (!main_window) return;
    guarded(QStringLiteral("Reloading the theme"), [this] {
        const std::optional<QString> shown = main_window->_current_page;
        QWidget* old_frame = main_window->build_frame();
        if (shown) main_window->switch_page(*shown);
        if (old_frame) old_frame->deleteLater();
    });
}
