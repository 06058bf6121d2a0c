/*
 * Runs the window's background work, begun by the timers that open_session sets. Each poll starts
 * a probe worker unless one is still busy, and its answer reaches the user only when it changes
 * the known state. The scheduler, updater and monitor start in separate logged steps, so a failure
 * in one does not keep the next from starting, and the pointers set there tell closeEvent what to
 * stop. Finished update checks are kept for the settings page, and an offered update is announced
 * after a short delay.
 */
#include "app/main_window.h"

#include "app/update_notice.h"
#include "app/window_steps.h"
#include "pages/settings/settings_page.h"
#include "pages/settings/software_update_card.h"
#include "auth/auth_manager.h"
#include "operations/common/services.h"
#include "operations/retention/data_retention.h"
#include "services/backup_scheduler.h"
#include "services/reconnect_monitor.h"
#include "services/updater.h"
#include "ui/message_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/toast.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>

// The work the window starts beside the pages: the network probe, the backup schedule, the
// update checks, the reconnect monitor and the data-retention job.

using namespace window_steps;

namespace {

constexpr int kUpdateNoticeDelayMs = 3000;
constexpr int kUpdateCheckHours = 6;

}  // namespace

void MainWindow::_poll_network_status()
{
    // A probe slower than the 5 s interval makes later polls pass, so probes do not pile up.
    if (_net_worker && _net_worker->isRunning()) return;
    if (_net_worker) _net_worker->deleteLater();
    _net_worker = new _NetworkCheckWorker(probe_targets_);
    connect(_net_worker, &_NetworkCheckWorker::result, this, &MainWindow::_on_net_check_result);
    _net_worker->start();
}

void MainWindow::_on_net_check_result(bool is_online)
{
    // An empty optional equals neither true nor false, so the first answer gets past this test
    // even when it is "offline".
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
    // A window closed within the first 5 s may still get this timer call; starting services then
    // would leave them running behind the close.
    if (services_started_ || close_worker_ || close_work_done_) return;
    services_started_ = true;
    logged_step(QStringLiteral("Failed to start sync service: "), [this] {
        // Stored before start(), so closing still handles the scheduler if starting it throws.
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
                const std::optional<OfferedUpdate> offered = offered_update_if_any(update_info);
                // Recorded before the return below, so a check that found no update is kept too.
                record_update_check(offered);
                if (!offered) return;
                QTimer::singleShot(kUpdateNoticeDelayMs, this,
                                   [this, shown = *offered] { _show_update_notification(shown); });
            },
            Qt::QueuedConnection);
        // The connection above is made either way, so checks switched on later from the settings
        // page are announced as well.
        if (page_services().settings.auto_update_checks_wanted()) {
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
        // Taken from the hub, because _updater_service is still null if the start step has not
        // run. Storing it below lets closeEvent stop the checks.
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
        // Copied here so the thread holds only the path and touches neither the window nor the
        // shared connection. An empty path starts no job.
        const QString db_path = auth_manager.database().db_path;
        if (db_path.isEmpty()) return;
        // The thread has no parent; the window's destructor waits for it and deletes it.
        retention_run_ =
            QThread::create([db_path] { run_cleanup_on_own_connection(db_path, QDateTime::currentDateTimeUtc()); });
        retention_run_->start();
    });
}

void MainWindow::record_update_check(const std::optional<OfferedUpdate>& offered)
{
    if (!_updater_service) return;
    last_update_check_.emplace(check_outcome(offered, _updater_service->get_status()),
                               QDateTime::currentDateTime());
    // If the settings page is not built yet, the lookup gives null and build_page shows the kept
    // result later.
    if (auto* settings = qobject_cast<SettingsPage*>(pages.value(QStringLiteral("settings"))))
        settings->update_settings->show_check(last_update_check_->first, last_update_check_->second);
}

void MainWindow::_show_update_notification(const OfferedUpdate& offered)
{
    show_info(this, QStringLiteral("Software Update"), update_notice_text(offered));
}
