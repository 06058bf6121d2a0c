/*
 * Polls the network on one thread and, when it turns to online, runs a backup round on a second,
 * so that polling goes on meanwhile. The mutex guards the running flag and the monitor thread's
 * handle. The backup thread's handle belongs to the monitor thread while that runs, and to stop()
 * once it has been joined, so stop() must join them in that order.
 */
#include "services/sync/network_reconnect_monitor.h"

#include "services/backup/backup_drive.h"
#include "services/drive/program_drive.h"
#include "services/network_probe.h"
#include "services/sync/atomic_guard.h"
#include "services/sync/sync_service.h"

namespace {

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

NetworkReconnectMonitor& NetworkReconnectMonitor::instance()
{
    static NetworkReconnectMonitor monitor;
    return monitor;
}

NetworkReconnectMonitor::NetworkReconnectMonitor(ReconnectDependencies dependencies)
    : deps_(std::move(dependencies)), log_(QStringLiteral("src.services.sync_service"))
{
    // The hosts the main window's check probes, so that one setting moves both.
    if (!deps_.is_online) deps_.is_online = [] { return probe_network(default_probe_targets()); };
    // Wrapped in a lambda, so the sync service is looked up when first needed and not while the
    // monitor is being made.
    if (!deps_.scheduler) deps_.scheduler = []() -> SyncService& { return SyncService::instance(); };
    if (!deps_.drive) deps_.drive = program_backup_drive;
}

NetworkReconnectMonitor::~NetworkReconnectMonitor() { stop(); }

bool NetworkReconnectMonitor::start()
{
    {
        const std::lock_guard lock(mutex_);
        if (running_) return true;
        running_ = true;
        // A stopped monitor's thread has been joined by stop(); nothing else runs.
        thread_ = std::thread([this] { _monitor_loop(); });
    }
    log_.info(QStringLiteral("NetworkReconnectMonitor started."));
    return true;
}

void NetworkReconnectMonitor::stop()
{
    std::thread monitor;
    {
        const std::lock_guard lock(mutex_);
        const bool was_running = running_;
        running_ = false;
        changed_.notify_all();
        // Moved out under the lock but joined after it is released: the loop takes the same mutex
        // in wait(), so joining with it held would deadlock.
        monitor = std::move(thread_);
        // A stop with nothing to end, such as the destructor's after an explicit stop(), returns
        // without logging.
        if (!was_running && !monitor.joinable() && !backup_thread_.joinable()) return;
    }
    if (monitor.joinable()) monitor.join();
    // The monitor thread has ended, so nothing starts another backup thread now.
    if (backup_thread_.joinable()) backup_thread_.join();
    log_.info(QStringLiteral("NetworkReconnectMonitor stopped."));
}

bool NetworkReconnectMonitor::wait(std::chrono::milliseconds pause)
{
    std::unique_lock lock(mutex_);
    // The predicate ignores spurious wake-ups and catches a stop made before the wait began.
    // wait_for() returns true when stopped, hence the negation: a full pause gives true, meaning
    // go on.
    return !changed_.wait_for(lock, pause, [this] { return !running_; });
}

// An exception from the scheduler or from Drive counts as no, so the network check that asked goes
// on normally.
bool NetworkReconnectMonitor::_should_auto_backup()
{
    try {
        const SyncConfig config = deps_.scheduler().get_config();
        if (!config.enabled || config.frequency != SCHEDULE_CONTINUOUS) return false;
        return deps_.drive().is_connected();
    } catch (const std::exception&) {
        return false;
    }
}

void NetworkReconnectMonitor::_trigger_immediate_backup()
{
    if (!claim(_triggering_backup)) return;
    const GuardRelease release(_triggering_backup);
    // An exception that left the thread's function would end the whole program, so it becomes a
    // log line here. If another continuous round is running, the call below returns at that
    // round's own guard.
    try {
        log_.info(QStringLiteral("NetworkReconnectMonitor: Triggering immediate backup..."));
        deps_.scheduler()._run_continuous_backup();
    } catch (const std::exception& error) {
        log_.warning(QStringLiteral("NetworkReconnectMonitor: Reconnect backup failed: ") + text_of(error));
    }
}

void NetworkReconnectMonitor::_monitor_loop()
{
    log_.info(QStringLiteral("NetworkReconnectMonitor loop started."));
    bool go_on = wait(deps_.first_check);
    while (go_on) {
        try {
            const bool online = deps_.is_online();
            // The first check has no earlier state and counts as a change, so starting while
            // online can trigger a backup. The state outlives stop(), so a restart that finds it
            // unchanged triggers nothing.
            if (!was_online_ || *was_online_ != online) {
                log_.info(QStringLiteral("Network state changed: Online=")
                          + (online ? QStringLiteral("True") : QStringLiteral("False")));
                // Stored before the backup is considered: if the backup is off or Drive is not
                // connected at this moment, nothing is tried until the network drops and returns.
                was_online_ = online;
                // A reconnect backup still under way takes this change too; no second one queues.
                if (online && !_triggering_backup && _should_auto_backup()) {
                    // A finished thread stays joinable until joined, and assigning over a joinable
                    // std::thread terminates the program.
                    if (backup_thread_.joinable()) backup_thread_.join();
                    backup_thread_ = std::thread([this] { _trigger_immediate_backup(); });
                }
            }
        } catch (const std::exception& error) {
            log_.debug(QStringLiteral("NetworkReconnectMonitor check error: ") + text_of(error));
        }
        go_on = wait(deps_.check_interval);
    }
    log_.info(QStringLiteral("NetworkReconnectMonitor loop exited."));
}
