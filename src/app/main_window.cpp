#include "app/main_window.h"

#include "app/backup_notice.h"
#include "app/overlay_widget.h"
#include "app/page_title.h"
#include "app/shortcut_defs.h"
#include "app/update_notice.h"
#include "app/window_geometry.h"
#include "auth/auth_manager.h"
#include "core/logging.h"
#include "operations/common/services.h"
#include "operations/retention/data_retention.h"
#include "pages/contact/support_contacts.h"
#include "pages/page_hooks.h"
#include "pages/settings/settings_page.h"
#include "pages/settings/software_update_card.h"
#include "permissions/guards.h"
#include "services/backup_scheduler.h"
#include "services/reconnect_monitor.h"
#include "services/updater.h"
#include "sidebar/sidebar.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/toast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kNetworkPollMs = 5000;
constexpr int kFirstNetworkProbeMs = 2000;
constexpr int kPreloadStartMs = 300;
constexpr int kPrecreateStartMs = 2000;
constexpr int kPrecreateStepMs = 500;
constexpr int kServicesStartMs = 5000;
constexpr int kUpdateNoticeDelayMs = 3000;
constexpr int kShortcutOperationDelayMs = 100;
constexpr int kUpdateCheckHours = 6;
constexpr int kRetentionStartMs = 1000;

const Logger& app_log()
{
    static const Logger logger = get_logger(QStringLiteral("src.app"));
    return logger;
}

QString error_text(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Runs `step`; an error is logged as a warning, prefixed by `failure`.
void logged_step(const QString& failure, const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        app_log().warning(failure + error_text(std::current_exception()));
    }
}

// Runs `step`, ignoring any error: stopping a service must not keep the window open.
void quietly(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

QVBoxLayout* bare_vertical(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

MainWindow::MainWindow(AuthManager& auth, PageTable page_table, const ServiceHub& services,
                       NetworkProbeTargets probe_targets)
    : auth_manager(auth), page_table_(std::move(page_table)), services_(services),
      probe_targets_(std::move(probe_targets))
{
    setWindowTitle(QStringLiteral("Corvun"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    setMinimumSize(kMainWindowMinimumSize);
    setGeometry(main_window_geometry(screen ? screen->geometry().size() : kMainWindowMinimumSize));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground, false);

    install_frame();
    if (auth_manager.get_current_user()) open_session();
}

void MainWindow::open_session()
{
    if (session_open_) return;
    session_open_ = true;
    fill_frame();
    take_home_ahead();
    sidebar->set_active(QStringLiteral("dashboard"));
    ribbon->set_active(QStringLiteral("dashboard"));
    switch_page(QStringLiteral("dashboard"));
    _init_shortcuts();

    _net_poll_timer = new QTimer(this);
    _net_poll_timer->setInterval(kNetworkPollMs);
    connect(_net_poll_timer, &QTimer::timeout, this, &MainWindow::_poll_network_status);
    _net_poll_timer->start();
    QTimer::singleShot(kFirstNetworkProbeMs, this, &MainWindow::_poll_network_status);
    QTimer::singleShot(kPreloadStartMs, this, &MainWindow::_start_preloading);
    QTimer::singleShot(kServicesStartMs, this, &MainWindow::_init_saas_services);
    QTimer::singleShot(kRetentionStartMs, this, &MainWindow::_start_retention_job);
}

void MainWindow::build_home_ahead()
{
    if (session_open_ || home_ahead_ || auth_manager.get_current_user()) return;
    home_ahead_ = build_page(QStringLiteral("dashboard"));
}

void MainWindow::take_home_ahead()
{
    QWidget* page = home_ahead_;
    home_ahead_ = nullptr;
    if (!page) return;
    if (auth_manager.has_module_access(QStringLiteral("dashboard"))) {
        pages.insert(QStringLiteral("dashboard"), page);
    } else {
        delete page;
    }
}

MainWindow::~MainWindow()
{
    if (close_worker_) close_worker_->wait();
    if (retention_run_) {
        retention_run_->wait();
        delete retention_run_;
    }
    // A probe still running ends within its time-outs; its result has nowhere to go.
    if (_net_worker) {
        _net_worker->disconnect(this);
        _net_worker->wait();
        delete _net_worker;
    }
}

QWidget* MainWindow::build_frame()
{
    QWidget* old_frame = install_frame();
    fill_frame();
    return old_frame;
}

QWidget* MainWindow::install_frame()
{
    QWidget* old_frame = takeCentralWidget();
    auto* central = new QWidget();
    auto* central_layout = bare_vertical(central);
    title_bar = new CustomTitleBar(this);
    central_layout->addWidget(title_bar);

    auto* body = new QWidget();
    auto* body_layout = new QHBoxLayout(body);
    body_layout->setContentsMargins(0, 0, 0, 0);
    body_layout->setSpacing(0);
    central_layout->addWidget(body, 1);

    sidebar = new Sidebar();
    connect(sidebar, &Sidebar::page_changed, this, &MainWindow::switch_page);
    body_layout->addWidget(sidebar);

    auto* right_panel = new QWidget();
    auto* right_layout = bare_vertical(right_panel);
    body_layout->addWidget(right_panel);

    ribbon = new RibbonToolbar();
    connect(ribbon, &RibbonToolbar::page_changed, this, &MainWindow::switch_page);
    connect(ribbon, &RibbonToolbar::back_requested, this, &MainWindow::_go_back);
    right_layout->addWidget(ribbon);

    content_wrapper = new OverlayWidget();
    content_wrapper->setObjectName(QStringLiteral("ContentWrapper"));
    auto* wrapper_layout = bare_vertical(content_wrapper);
    content_area = new QStackedWidget();
    content_area->setObjectName(QStringLiteral("ContentArea"));
    wrapper_layout->addWidget(content_area);
    right_layout->addWidget(content_wrapper);
    setCentralWidget(central);
    return old_frame;
}

void MainWindow::fill_frame()
{
    init_pages();
    ribbon->apply_permission_filter(&auth_manager);
    sidebar->apply_permission_filter(&auth_manager);
    ribbon->set_license_info(&auth_manager);
    if (_last_net_online) ribbon->update_network_status(*_last_net_online);
}

void MainWindow::init_pages() { pages.clear(); }

void MainWindow::drop_frame()
{
    // Deleted where they stand: a widget taken out of the window is restyled whole on the way
    // out. The hidden pages go first, so that the stack never brings one up in place of another.
    QWidget* shown = content_area ? content_area->currentWidget() : nullptr;
    for (QWidget* page : std::as_const(pages)) {
        if (page != shown) delete page;
    }
    pages.clear();
    delete centralWidget();
    title_bar = nullptr;
    sidebar = nullptr;
    ribbon = nullptr;
    content_wrapper = nullptr;
    content_area = nullptr;
}

void MainWindow::rebuild_after_restore()
{
    // Queued: the page asking is deleted with the frame it sits in.
    QTimer::singleShot(0, this, [this] {
        guarded(QStringLiteral("Reloading the restored data"), [this] {
            // Asking for a right re-reads the account from the restored database.
            if (!auth_manager.has_module_access(QStringLiteral("dashboard")) || !auth_manager.get_current_user()) {
                emit account_gone_after_restore();
                return;
            }
            _nav_history.clear();
            _current_page.reset();
            QWidget* old_frame = build_frame();
            switch_page(QStringLiteral("dashboard"));
            if (old_frame) old_frame->deleteLater();
        });
    });
}

const PageEntry* MainWindow::page_entry(const QString& page_id) const
{
    for (const PageEntry& entry : page_table_) {
        if (entry.id == page_id) return &entry;
    }
    return nullptr;
}

QWidget* MainWindow::_create_page(const QString& page_name)
{
    if (page_name == QLatin1String("user_management") && !auth_manager.is_super_admin()) return nullptr;
    QWidget* page = build_page(page_name);
    if (page) pages.insert(page_name, page);
    return page;
}

QWidget* MainWindow::build_page(const QString& page_name)
{
    const PageEntry* entry = page_entry(page_name);
    if (!entry) return nullptr;
    if (!page_services_) page_services_ = std::make_unique<Services>(auth_manager.db.get_connection());
    QWidget* page = entry->make(*page_services_, auth_manager);
    if (!page) return nullptr;
    if (!_get_auth_manager(page)) set_auth_manager(page, &auth_manager);
    if (_get_module_id(page).isNull()) set_page_module_id(page, page_name);
    if (auto* settings = qobject_cast<SettingsPage*>(page)) {
        connect(settings->update_settings, &SoftwareUpdateCard::auto_check_changed, this,
                &MainWindow::follow_auto_update_checks);
    }
    content_area->addWidget(page);
    return page;
}

void MainWindow::guarded(const QString& what, const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        const QString reason = error_text(std::current_exception());
        app_log().error(what + QStringLiteral(" failed: ") + reason);
        show_error(this, QStringLiteral("Error"), what + QStringLiteral(" failed: ") + reason);
    }
}

void MainWindow::switch_page(const QString& page_name)
{
    guarded(QStringLiteral("Opening ") + page_title(page_name), [&] {
        if (page_name == QLatin1String("logout")) {
            if (!may_drop_open_forms()) return;
            auth_manager.logout();
            close();
            return;
        }
        if (!page_entry(page_name)) return;
        // Nobody signed in means nothing but the sign-in flow: no page opens.
        if (!auth_manager.get_current_user() || !auth_manager.has_module_access(page_name)) {
            show_warning(this, QStringLiteral("Access Denied"),
                         QStringLiteral("You don't have permission to access this module."));
            return;
        }
        if (!pages.contains(page_name)) _create_page(page_name);
        QWidget* page = pages.value(page_name);
        if (!page) return;

        const PageEntry* entry = page_entry(page_name);
        QWidget* dashboard = pages.value(QStringLiteral("dashboard"));
        if (auto* figures = dynamic_cast<DataFiguresPage*>(dashboard); entry && entry->data_entry && figures) {
            figures->mark_data_dirty();
        }

        if (!_navigating_back && _current_page && *_current_page != page_name) {
            _nav_history.append(*_current_page);
            if (_nav_history.size() > kHistoryLimit)
                _nav_history = _nav_history.mid(_nav_history.size() - kHistoryLimit);
        }
        _current_page = page_name;
        content_area->setCurrentWidget(page);
        ribbon->set_active(page_name);
        sidebar->set_active(page_name);
        const QString title = page_title(page_name);
        title_bar->set_title(title);
        setWindowTitle(title + QStringLiteral(" - Corvun"));
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(page)] { _setup_nav(shown); });
    });
}

void MainWindow::_setup_nav(const QPointer<QWidget>& page)
{
    if (!page) return;
    guarded(QStringLiteral("Showing the page"), [&] {
        if (auto* ribbon_page = dynamic_cast<RibbonPage*>(page.data())) {
            ribbon_page->on_page_shown(*ribbon->nav_bar);
            return;
        }
        ribbon->nav_bar->clear_action_buttons();
        ribbon->nav_bar->search_input->hide();
        ribbon->nav_bar->remove_search_filters();
    });
}

void MainWindow::_go_back()
{
    if (_current_page) {
        auto* list_page = dynamic_cast<FormStackPage*>(pages.value(*_current_page));
        if (list_page && list_page->form_stack() && list_page->form_stack()->currentIndex() > 0) {
            if (list_page->has_unsaved_edits() && !confirm_discarding_input(this)) return;
            guarded(QStringLiteral("Closing the form"), [&] { list_page->_close_form(); });
            return;
        }
    }
    const QString target = _nav_history.isEmpty() ? QStringLiteral("dashboard") : _nav_history.takeLast();
    _navigating_back = true;
    switch_page(target);
    _navigating_back = false;
}

void MainWindow::_start_preloading()
{
    // Page code needs no warming here: its tables are built when the program loads.
    QTimer::singleShot(kPrecreateStartMs, this, &MainWindow::_precreate_pages);
}

void MainWindow::_precreate_pages()
{
    _precreate_queue.clear();
    for (const QString& page_id : PRECREATE_ORDER) {
        if (!pages.contains(page_id)) _precreate_queue.append(page_id);
    }
    if (!_precreate_queue.isEmpty()) _precreate_next();
}

void MainWindow::_precreate_next()
{
    if (_precreate_queue.isEmpty()) return;
    const QString page_id = _precreate_queue.takeFirst();
    // Only pages the user may open are built ahead of time.
    try {
        if (!pages.contains(page_id) && auth_manager.get_current_user() && auth_manager.has_module_access(page_id)) {
            _create_page(page_id);
        }
    } catch (...) {
        app_log().warning(QStringLiteral("Building page ") + page_id + QStringLiteral(" ahead of time failed: ")
                          + error_text(std::current_exception()));
    }
    if (!_precreate_queue.isEmpty()) QTimer::singleShot(kPrecreateStepMs, this, &MainWindow::_precreate_next);
}

void MainWindow::_init_shortcuts()
{
    for (const ShortcutDef& def : _SHORTCUT_DEFS) {
        auto* shortcut = new QShortcut(QKeySequence(def.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, page_id = def.page_id] { _run_shortcut(page_id); });
    }
}

bool MainWindow::may_drop_open_forms()
{
    if (open_forms_dropped_) return true;
    for (QWidget* page : std::as_const(pages)) {
        const auto* stack_page = dynamic_cast<FormStackPage*>(page);
        if (!stack_page || !stack_page->form_stack() || stack_page->form_stack()->currentIndex() == 0) continue;
        if (!stack_page->has_unsaved_edits()) continue;
        if (!confirm_discarding_input(this)) return false;
        break;
    }
    open_forms_dropped_ = true;
    return true;
}

bool MainWindow::confirm_discarding_open_form(QWidget* page)
{
    auto* list_page = dynamic_cast<FormStackPage*>(page);
    if (!list_page || !list_page->form_stack() || list_page->form_stack()->currentIndex() == 0) return true;
    if (!list_page->has_unsaved_edits()) return true;
    return show_question(this, QStringLiteral("Unsaved Changes"),
                         QStringLiteral("The open form has changes that are not saved.\n"
                                        "Discard them and start a new record?"));
}

void MainWindow::_run_shortcut(const QString& page_id)
{
    switch_page(page_id);
    guarded(QStringLiteral("Starting a new record"), [&] {
        QWidget* page = pages.value(page_id);
        if (_current_page != page_id || !page || content_area->currentWidget() != page) return;
        auto* new_record_page = dynamic_cast<NewRecordPage*>(page);
        if (!new_record_page) return;
        if (!enforce_permission(page, shortcut_module(page_id), QStringLiteral("create"))) return;
        if (!confirm_discarding_open_form(page)) return;
        QTimer::singleShot(kShortcutOperationDelayMs, page, [this, new_record_page] {
            guarded(QStringLiteral("Starting a new record"), [&] { new_record_page->start_new_record(); });
        });
    });
}

void MainWindow::show_contact_info()
{
    const SupportContacts contacts = read_support_contacts(auth_manager.db.get_connection());
    show_info(this, QStringLiteral("Contact Us"),
              QStringList{QStringLiteral("\U0001F4DE Support Helpline: ") + contacts.support_phone,
                          QStringLiteral("\U0001F4E7 Email: ") + contacts.support_email,
                          QStringLiteral("\U0001F550 Working Hours: 9 AM - 6 PM (Mon-Sat)")}
                  .join(QLatin1Char('\n')));
}

void MainWindow::_poll_network_status()
{
    if (_net_worker && _net_worker->isRunning()) return;
    if (_net_worker) _net_worker->deleteLater();
    _net_worker = new _NetworkCheckWorker(probe_targets_);
    connect(_net_worker, &_NetworkCheckWorker::result, this, &MainWindow::_on_net_check_result);
    _net_worker->start();
}

void MainWindow::_on_net_check_result(bool is_online)
{
    if (_last_net_online == is_online) return;
    // The first answer after start is no change the user needs telling about; the pill shows it.
    const bool first_answer = !_last_net_online.has_value();
    _last_net_online = is_online;
    ribbon->update_network_status(is_online);
    if (first_answer) return;
    if (is_online) {
        show_toast(QStringLiteral("Back online"), QStringLiteral("info"));
    } else {
        show_toast(QStringLiteral("Switched to Offline Mode"), QStringLiteral("warning"));
    }
}

void MainWindow::_init_saas_services()
{
    logged_step(QStringLiteral("Failed to start sync service: "), [this] {
        _sync_service = &services_.backup_scheduler();
        _sync_service->start();
        app_log().info(QStringLiteral("Sync service started."));
    });
    logged_step(QStringLiteral("Failed to start updater service: "), [this] {
        _updater_service = &services_.updater();
        // Every finished check is announced, the first one in the background included.
        connect(
            _updater_service, &Updater::check_finished, this,
            [this](const QVariantMap& update_info) {
                if (update_info.isEmpty()) return;
                QTimer::singleShot(kUpdateNoticeDelayMs, this,
                                   [this, update_info] { _show_update_notification(update_info); });
            },
            Qt::QueuedConnection);
        if (auto_update_checks_wanted(auth_manager.db.get_connection())) {
            _updater_service->start_periodic_check(kUpdateCheckHours);
            app_log().info(QStringLiteral("Updater service started."));
        }
    });
    logged_step(QStringLiteral("Failed to start network reconnect monitor: "), [this] {
        _network_monitor = &services_.reconnect_monitor();
        if (_network_monitor->start()) app_log().info(QStringLiteral("Network reconnect monitor started."));
    });
}

void MainWindow::follow_auto_update_checks(bool wanted)
{
    logged_step(QStringLiteral("Failed to change the update checks: "), [this, wanted] {
        Updater& updater = services_.updater();
        if (wanted) {
            updater.start_periodic_check(kUpdateCheckHours);
        } else {
            updater.stop_periodic_check();
        }
        _updater_service = &updater;
    });
}

void MainWindow::_start_retention_job()
{
    logged_step(QStringLiteral("Starting the data retention job failed: "), [this] {
        const QString db_path = auth_manager.db.get_connection().file_path();
        if (db_path.isEmpty()) return;
        retention_run_ =
            QThread::create([db_path] { run_cleanup_on_own_connection(db_path, QDateTime::currentDateTimeUtc()); });
        retention_run_->start();
    });
}

void MainWindow::_show_update_notification(const QVariantMap& update_info)
{
    if (update_info.isEmpty()) return;
    show_info(this, QStringLiteral("Software Update"), update_notice_text(update_info));
}

void MainWindow::run_on_close_backup()
{
    std::optional<SyncConfig> schedule;
    if (_sync_service) {
        try {
            schedule = _sync_service->get_config();
        } catch (...) {
            schedule.reset();
        }
    }
    if (schedule && schedule->sync_on_close) {
        logged_step(QStringLiteral("On-close sync failed: "), [this] {
            close_notice_ = new BackupNotice(this);
            close_notice_->show();
        });
    }
    BackupScheduler* scheduler = _sync_service;
    ReconnectMonitor* monitor = _network_monitor;
    // The backup runs off the user-interface thread, so the notice keeps painting its progress.
    close_worker_ = QThread::create([this, scheduler, monitor] {
        if (monitor) quietly([monitor] { monitor->stop(); });
        if (!scheduler) return;
        logged_step(QStringLiteral("On-close sync failed: "), [this, scheduler] {
            app_log().info(QStringLiteral("Running on-close sync..."));
            scheduler->sync_on_app_close([this](double progress, const QString& message) {
                QMetaObject::invokeMethod(
                    this,
                    [this, progress, message] {
                        if (close_notice_) close_notice_->show_progress(progress, message);
                    },
                    Qt::QueuedConnection);
            });
            scheduler->stop();
            app_log().info(QStringLiteral("On-close sync completed."));
        });
    });
    close_worker_->setParent(this);
    close_worker_->setObjectName(QStringLiteral("OnCloseBackup"));
    connect(close_worker_, &QThread::finished, this, &MainWindow::on_close_work_done);
    close_worker_->start();
}

void MainWindow::on_close_work_done()
{
    if (close_notice_) {
        close_notice_->accept();
        close_notice_->deleteLater();
    }
    close_work_done_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (close_work_done_) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The window stays until the on-close work has ended; further close clicks wait with it.
    event->ignore();
    if (close_worker_ || !may_drop_open_forms()) return;
    if (_net_poll_timer) _net_poll_timer->stop();
    if (_updater_service) quietly([this] { _updater_service->stop_periodic_check(); });
    if (!_sync_service && !_network_monitor) {
        close_work_done_ = true;
        QMainWindow::closeEvent(event);
        return;
    }
    run_on_close_backup();
}
