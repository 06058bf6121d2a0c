/*
 * Builds the window in two stages. The constructor installs a frame that needs no user;
 * open_session, run at once or after a later sign-in, fills it, opens the dashboard and starts the
 * timers. A dashboard built before sign-in waits in home_ahead_ until the session adds it to
 * `pages` or deletes it. build_frame repeats both stages for a replacement frame, for instance
 * after a restore. The widget pointers and `pages` must refer to the current frame, so fill_frame
 * empties the hash before new pages are added.
 */
#include "app/main_window.h"

#include "app/overlay_widget.h"
#include "app/window_geometry.h"
#include "app/window_steps.h"
#include "auth/auth_manager.h"
#include "operations/common/services.h"
#include "sidebar/sidebar.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/message_box.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

// The window's frame and the signed-in session it holds; navigation, the background services and
// closing live in main_window_navigation.cpp, main_window_services.cpp and main_window_closing.cpp.

using namespace window_steps;

namespace {

// The single-shot delays count from open_session: preloading at 300 ms, retention at 1 s, the
// first probe at 2 s, the services at 5 s.
constexpr int kNetworkPollMs = 5000;
constexpr int kFirstNetworkProbeMs = 2000;
constexpr int kPreloadStartMs = 300;
constexpr int kServicesStartMs = 5000;
constexpr int kRetentionStartMs = 1000;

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
    // Without a primary screen the minimum size stands in for the screen size, so the geometry
    // still has something to work from.
    setGeometry(main_window_geometry(screen ? screen->geometry().size() : kMainWindowMinimumSize));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground, false);

    install_frame();
    if (auth_manager.get_current_user()) open_session();
}

void MainWindow::open_session()
{
    // Set before the work below, so a second call cannot add another set of shortcuts and timers.
    if (session_open_) return;
    session_open_ = true;
    fill_frame();
    // Must follow fill_frame, which empties `pages`, and precede switch_page, which would
    // otherwise find no dashboard there and build a second one.
    take_home_ahead();
    sidebar->set_active(QStringLiteral("dashboard"));
    ribbon->set_active(QStringLiteral("dashboard"));
    switch_page(QStringLiteral("dashboard"));
    _init_shortcuts();

    _net_poll_timer = new QTimer(this);
    _net_poll_timer->setInterval(kNetworkPollMs);
    connect(_net_poll_timer, &QTimer::timeout, this, &MainWindow::_poll_network_status);
    _net_poll_timer->start();
    // The repeating timer first fires after 5 s; this extra shot brings the first answer forward
    // to about 2 s.
    QTimer::singleShot(kFirstNetworkProbeMs, this, &MainWindow::_poll_network_status);
    QTimer::singleShot(kPreloadStartMs, this, &MainWindow::_start_preloading);
    QTimer::singleShot(kServicesStartMs, this, &MainWindow::_init_saas_services);
    QTimer::singleShot(kRetentionStartMs, this, &MainWindow::_start_retention_job);
}

void MainWindow::build_home_ahead()
{
    if (session_open_ || home_ahead_ || auth_manager.get_current_user()) return;
    // build_page puts the widget in the stack but not in `pages`, so the page stays unclaimed
    // until take_home_ahead decides about it.
    home_ahead_ = build_page(QStringLiteral("dashboard"));
}

void MainWindow::read_home_ahead(std::function<QVariant()> started)
{
    // The cast gives null both when no page was built ahead and when the page has no figures to
    // read; `started` is then dropped unused.
    if (auto* figures = dynamic_cast<DataFiguresPage*>(home_ahead_.data()))
        figures->read_figures_ahead(std::move(started));
}

void MainWindow::take_home_ahead()
{
    // The member is cleared first, so from here the page is held either by `pages` or by nobody.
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
    // A QThread must not be destroyed while it runs. The close worker is a child of the window and
    // goes with it after this wait; the retention thread has no parent and is deleted by hand.
    if (close_worker_) close_worker_->wait();
    if (retention_run_) {
        retention_run_->wait();
        delete retention_run_;
    }
    // A probe still running ends within its time-outs; its result has nowhere to go.
    if (_net_worker) {
        // Disconnected before the wait, so that an answer arriving meanwhile does not call into a
        // window that is being destroyed.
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
    // setCentralWidget deletes the widget it replaces. Taking the old one out first passes its
    // ownership to the caller, who chooses when to delete it.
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
    // The sidebar and the ribbon both report a page id to switch_page, where the access check is
    // made.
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
    // A new ribbon has to be told the state here, because _on_net_check_result ignores an answer
    // equal to the last one.
    if (_last_net_online) ribbon->update_network_status(*_last_net_online);
}

// Only the hash is emptied. The pages themselves belong to the stack they were added to and are
// deleted with that frame.
void MainWindow::init_pages() { pages.clear(); }

void MainWindow::drop_frame()
{
    // Deleted where they stand: a widget taken out of the window is restyled whole on the way
    // out. The hidden pages go first, so that the stack never brings one up in place of another.
    QWidget* shown = content_area ? content_area->currentWidget() : nullptr;
    // The page on screen is left out because it is deleted along with the central widget below.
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
                // The old frame stays in place here; no new one is built for an account that is
                // gone.
                emit account_gone_after_restore();
                return;
            }
            // Forgotten before the dashboard opens, so that switch_page does not record the page
            // left behind as a step for Back.
            _nav_history.clear();
            _current_page.reset();
            QWidget* old_frame = build_frame();
            switch_page(QStringLiteral("dashboard"));
            // The old frame is deleted only after the new one is in place and showing its page.
            if (old_frame) old_frame->deleteLater();
        });
    });
}

// A `return` inside `work` leaves only that function, so the code after a guarded call runs even
// when the work stopped early or failed.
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
