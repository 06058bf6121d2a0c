#pragma once

#include "core/logging.h"
#include "services/backup_scheduler.h"
#include "services/service_result.h"
#include "services/sync/schedule_store.h"

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class BackupDrive;
class BackupService;

// What the scheduler takes from its surroundings; tests give their own.
struct SyncDependencies {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<BackupService&()> backup;  // BackupService::instance() when empty
    std::function<BackupDrive&()> drive;     // the program's Drive when empty
    // How long a pause of that many seconds lasts.
    std::function<std::chrono::milliseconds(int seconds)> pause = [](int seconds) {
        return std::chrono::milliseconds(qint64(seconds) * 1000);
    };
    QString schedule_path;  // _get_schedule_path() when empty
};

// The backup scheduler: once started it either runs the continuous weekly backup (one Drive
// file per ISO week, updated in place every minute) or checks every period whether a daily,
// weekly, monthly or interval backup is due; it also backs up on demand and when the program
// closes. One thread runs the loop whatever the restarts, and every guard is one atomic step.
class SyncService final : public BackupScheduler {
public:
    static constexpr int CONTINUOUS_INTERVAL_MINUTES = 1;
    using CompleteCallback = std::function<void(bool success, const QString& message)>;

    // The scheduler of the running program, made on first use.
    static SyncService& instance();

    explicit SyncService(SyncDependencies dependencies = {});
    // Stops and joins every thread.
    ~SyncService() override;
    SyncService(const SyncService&) = delete;
    SyncService& operator=(const SyncService&) = delete;

    void start() override;
    // Ends the loop at its next pause (after an iteration under way) and waits for it.
    void stop() override;
    SyncConfig get_config() override { return schedule_.get(); }
    ScheduleStore& schedule() { return schedule_; }
    // Each given value replaces its field; the schedule is saved, and a running scheduler
    // restarts at once in the mode the schedule now asks for.
    void update_config(std::optional<bool> enabled = {}, std::optional<QString> frequency = {},
                       std::optional<int> interval_hours = {}, std::optional<bool> sync_on_close = {});
    // Starts a backup with upload now; false while one is being launched. `on_complete` hears
    // the backup's result (a refusal because one already runs included) on a worker thread.
    bool sync_now(CompleteCallback on_complete = {});
    bool sync_on_app_close(const ProgressCallback& on_progress = {}) override;

    // One continuous iteration, skipped while another runs; records and logs its outcome.
    void _run_continuous_backup();
    // Builds the archive and uploads this week's file or replaces its content.
    ServiceResult _do_continuous_backup_sync(const ProgressCallback& on_progress = {});

private:
    BackupService& backup();
    BackupDrive& drive();
    void run_loop();
    void check_and_sync();
    // Launches a backup; the caller holds the launch guard, which this clears.
    void _do_sync(const CompleteCallback& on_complete);
    void restart_locked();
    // Ends the loop and waits for it.
    void end_loop();

    SyncDependencies deps_;
    Logger log_;
    ScheduleStore schedule_;

    std::mutex mutex_;  // guards the fields below
    std::condition_variable changed_;
    bool running_ = false;
    quint64 generation_ = 0;  // moves on every start and stop, so a pause ends early
    bool loop_alive_ = false;
    std::thread loop_;
    std::thread launch_;

    std::atomic<bool> _syncing{false};
    std::atomic<bool> _continuous_syncing{false};
};
