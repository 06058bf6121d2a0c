/*
 * Holds a close back until the background work has ended. The first closeEvent ignores the event,
 * settles unsaved forms, stops the polling and starts a worker thread. When that thread finishes,
 * on_close_work_done sets close_work_done_ and calls close() again, and this second event is let
 * through. With neither a backup scheduler nor a monitor to stop, the first event closes the
 * window directly.
 */
#include "app/main_window.h"

#include "app/backup_notice.h"
#include "app/window_steps.h"
#include "pages/page_hooks.h"
#include "services/backup_scheduler.h"
#include "services/reconnect_monitor.h"
#include "services/updater.h"
#include "ui/message_box.h"

#include <QCloseEvent>
#include <QThread>
#include <QTimer>

// Closing the window: unsaved forms asked about once, the services stopped and the on-close
// backup run while its notice shows the progress.

using namespace window_steps;

bool MainWindow::confirm_dropping_open_forms()
{
    // The first page with unsaved input raises the question, and the one answer stands for all
    // pages.
    for (QWidget* page : std::as_const(pages)) {
        const auto* holder = dynamic_cast<UnsavedInputPage*>(page);
        if (holder && holder->holds_unsaved_input()) return confirm_discarding_input(this);
    }
    return true;
}

bool MainWindow::may_drop_open_forms()
{
    // Only a yes is remembered. Signing out asks before it calls close(), and closeEvent then
    // finds the answer here; after a no, the next attempt asks again.
    if (open_forms_dropped_) return true;
    if (!confirm_dropping_open_forms()) return false;
    open_forms_dropped_ = true;
    return true;
}

void MainWindow::run_on_close_backup()
{
    std::optional<SyncConfig> schedule;
    if (_sync_service) {
        // A schedule that cannot be read counts as none: no notice appears, but the worker below
        // still runs.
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
            const QString unavailable = scheduler->unavailable_reason();
            if (!unavailable.isEmpty()) {
                app_log().info(QStringLiteral("On-close sync skipped: ") + unavailable);
                scheduler->stop();
                return;
            }
            app_log().info(QStringLiteral("Running on-close sync..."));
            scheduler->sync_on_app_close([this](double progress, const QString& message) {
                // Widgets may be touched only on the user-interface thread, so progress is queued
                // to the window, and the notice is checked there in case it has gone by then.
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
    // Set before close(), since closeEvent would otherwise ignore the event again.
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
    // The worker pointer stays set once the work has begun, so another click neither asks again
    // nor starts a second backup.
    if (close_worker_ || !may_drop_open_forms()) return;
    if (_net_poll_timer) _net_poll_timer->stop();
    if (_updater_service) quietly([this] { _updater_service->stop_periodic_check(); });
    if (!_sync_service && !_network_monitor) {
        close_work_done_ = true;
        // The base handler accepts the event, undoing the ignore above.
        QMainWindow::closeEvent(event);
        return;
    }
    run_on_close_backup();
}
