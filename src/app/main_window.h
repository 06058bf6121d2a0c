#pragma once

#include "app/network_check_worker.h"
#include "app/page_table.h"
#include "pages/settings/update_source.h"
#include "pages/page_hooks.h"
#include "services/service_hub.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AuthManager;
class BackupNotice;
class BackupScheduler;
class CustomTitleBar;
class OverlayWidget;
class QStackedWidget;
class QThread;
class QTimer;
class ReconnectMonitor;
class RibbonToolbar;
class QThread;
class Sidebar;
class Updater;

// The one top-level window while someone is signed in: title bar over the sidebar and, at the
// right, the ribbon above the page stack. Every page is reached through switch_page, which
// checks the signed-in user's access first. Built while nobody is signed in, it holds only the
// frame, which asks nothing of a user, until open_session.
class MainWindow : public QMainWindow, public PageHost {
    Q_OBJECT

public:
    static constexpr int kHistoryLimit = 50;

    explicit MainWindow(AuthManager& auth, PageTable page_table = default_page_table(),
                        const ServiceHub& services = program_services(),
                        NetworkProbeTargets probe_targets = default_probe_targets());
    ~MainWindow() override;

    AuthManager& auth_manager;
    QStringList _nav_history;
    std::optional<QString> _current_page;
    bool _navigating_back = false;

    CustomTitleBar* title_bar = nullptr;
    Sidebar* sidebar = nullptr;
    RibbonToolbar* ribbon = nullptr;
    OverlayWidget* content_wrapper = nullptr;
    QStackedWidget* content_area = nullptr;
    QHash<QString, QWidget*> pages;

    std::optional<bool> _last_net_online;
    QTimer* _net_poll_timer = nullptr;
    QPointer<_NetworkCheckWorker> _net_worker;

    QStringList _precreate_queue;

    BackupScheduler* _sync_service = nullptr;
    Updater* _updater_service = nullptr;
    // The last check the updater ran by itself, and when it ended.
    std::optional<std::pair<UpdateCheck, QDateTime>> last_update_check_;
    ReconnectMonitor* _network_monitor = nullptr;

    // Once someone is signed in: fills the frame for that user, opens Home and starts the
    // window's timers. Again does nothing.
    void open_session();
    // While nobody is signed in: builds Home into the frame, unseen and outside `pages`, so that
    // the sign-in need not wait for it; the session takes it over if the user may open it.
    void build_home_ahead();
    // While a sign-in is checked: Home built ahead starts reading its figures, or takes `started`,
    // that read begun before Home was built.
    void read_home_ahead(std::function<QVariant()> started = {});
    // Builds a new frame (title bar, sidebar, ribbon, page stack) as the central widget, fills
    // it for the signed-in user and returns the frame it replaced (null the first time).
    QWidget* build_frame();

    void init_pages();
    // Deletes the frame with every built page, keeping the page on screen and the history, so
    // that a new sheet restyles none of it before build_frame replaces it; pages are built
    // again when next opened. Never called from inside the frame.
    void drop_frame();
    QWidget* _create_page(const QString& page_name);
    // _create_page for a page built while the window is idle, laid out before it is first shown.
    QWidget* _create_page_ahead(const QString& page_name);
    void switch_page(const QString& page_name);
    void _go_back();
    void _start_preloading();
    void _precreate_pages();
    void _precreate_next();
    void _setup_nav(const QPointer<QWidget>& page);

    void _init_shortcuts();
    void _run_shortcut(const QString& page_id);
    // The support line and e-mail of the contact page in a box that closes itself after 3 s.
    void show_contact_info();

    void open_page(const QString& page_id) override { switch_page(page_id); }
    void start_new_record(const QString& page_id) override { _run_shortcut(page_id); }
    void rebuild_after_restore() override;
    bool confirm_dropping_open_forms() override;

    void _poll_network_status();
    void _on_net_check_result(bool is_online);

    void _init_saas_services();
    // Starts or stops the periodic update check as the settings page's box asks.
    void follow_auto_update_checks(bool wanted);
    // The data-retention job, once per start, on a thread and a connection of its own.
    void _start_retention_job();
    void _show_update_notification(const OfferedUpdate& offered);
    // Keeps the outcome of the updater's own check for the settings page, and shows it there;
    // `offered` is the update it found, if any.
    void record_update_check(const std::optional<OfferedUpdate>& offered);

signals:
    // The restored data no longer holds the signed-in account, which is now signed out.
    void account_gone_after_restore();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The frame as build_frame makes it, every entry still offered; returns the one replaced.
    QWidget* install_frame();
    // The signed-in user's part of the frame: no pages yet, the entries the user may open, the
    // user block and the last network state.
    void fill_frame();
    // Runs a slot's work; an error is logged and shown instead of crossing the event loop.
    void guarded(const QString& what, const std::function<void()>& work);
    const PageEntry* page_entry(const QString& page_id) const;
    // The page made and placed in the page stack, not yet among `pages`; null when there is none.
    QWidget* build_page(const QString& page_name);
    // Home as build_home_ahead made it becomes the signed-in user's, or goes.
    void take_home_ahead();
    bool confirm_discarding_open_form(QWidget* page);
    // Before the window closes (or signs out): true when no page holds unsaved input, or the
    // user lets it go; asked once.
    bool may_drop_open_forms();
    // Stops the monitor and runs the on-close backup on a worker while the notice shows its
    // progress; the window closes once the worker has ended.
    void run_on_close_backup();
    void on_close_work_done();

    QThread* retention_run_ = nullptr;
    PageTable page_table_;
    // The program's services on the shared connection, built when first asked for.
    Services& page_services();
    std::unique_ptr<Services> page_services_;
    const ServiceHub& services_;
    NetworkProbeTargets probe_targets_;
    QThread* close_worker_ = nullptr;
    QPointer<BackupNotice> close_notice_;
    bool close_work_done_ = false;
    bool open_forms_dropped_ = false;
    bool session_open_ = false;
    // The background services start once, and never once the close has begun.
    bool services_started_ = false;
    QPointer<QWidget> home_ahead_;
};
