/*
 * Decides when a backup runs and starts it: from a loop thread, from a launch thread on demand,
 * and in the caller's thread when the program closes. Each round of the loop reads the schedule
 * afresh, then either does a continuous upload or waits a checking period and asks
 * should_sync_now. The threads share running_, generation_ and loop_alive_ under mutex_, with
 * changed_ to wake a pause. Backups run with mutex_ released, and _syncing has to be claimed
 * before _do_sync, which gives it back.
 */
#include "services/sync/sync_service.h"

#include "services/backup/backup_service.h"
#include "services/drive/program_drive.h"
#include "services/sync/atomic_guard.h"

namespace {

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

SyncService& SyncService::instance()
{
    static SyncService service;
    return service;
}

SyncService::SyncService(SyncDependencies dependencies)
    : deps_(std::move(dependencies)), log_(QStringLiteral("src.services.sync_service")),
      schedule_(deps_.schedule_path.isEmpty() ? _get_schedule_path() : deps_.schedule_path)
{}

SyncService::~SyncService()
{
    end_loop();
    const std::lock_guard lock(mutex_);
    if (launch_.joinable()) launch_.join();
}

BackupService& SyncService::backup() { return deps_.backup ? deps_.backup() : BackupService::instance(); }

BackupDrive& SyncService::drive() { return deps_.drive ? deps_.drive() : program_backup_drive(); }

void SyncService::start()
{
    {
        const std::lock_guard lock(mutex_);
        if (running_) return;
        running_ = true;
        restart_locked();
    }
    log_.info(QStringLiteral("Sync service started."));
}

void SyncService::restart_locked()
{
    // A live loop is not replaced: the new generation_ ends its periodic pause and it reads the
    // schedule again. A new thread is made only once the old one has cleared loop_alive_.
    ++generation_;
    changed_.notify_all();
    if (loop_alive_) return;
    // The earlier loop has left its last cycle; only its thread is left to reap.
    if (loop_.joinable()) loop_.join();
    loop_alive_ = true;
    loop_ = std::thread([this] { run_loop(); });
}

void SyncService::stop()
{
    end_loop();
    log_.info(QStringLiteral("Sync service stopped."));
}

void SyncService::end_loop()
{
    // The handle is moved out under the lock and joined after it, because the loop needs mutex_ to
    // finish. Called on the loop's own thread, this joins nothing and leaves the handle in loop_
    // for a later join.
    std::thread ending;
    {
        const std::lock_guard lock(mutex_);
        running_ = false;
        ++generation_;
        changed_.notify_all();
        if (loop_.joinable() && loop_.get_id() != std::this_thread::get_id()) ending = std::move(loop_);
    }
    if (ending.joinable()) ending.join();
}

void SyncService::update_config(std::optional<bool> enabled, std::optional<QString> frequency,
                                std::optional<int> interval_hours, std::optional<bool> sync_on_close)
{
    schedule_.change([&](SyncConfig& config) {
        if (enabled) config.enabled = *enabled;
        if (frequency) config.frequency = *frequency;
        if (interval_hours) config.interval_hours = *interval_hours;
        if (sync_on_close) config.sync_on_close = *sync_on_close;
    });
    const std::lock_guard lock(mutex_);
    if (running_) restart_locked();
}

void SyncService::run_loop()
{
    std::unique_lock lock(mutex_);
    bool continuous_mode = false;
    while (running_) {
        const quint64 generation = generation_;
        const SyncConfig config = schedule_.get();
        const bool continuous = config.enabled && config.frequency == SCHEDULE_CONTINUOUS;
        if (continuous != continuous_mode) {
            log_.info(continuous ? QStringLiteral("Continuous backup loop started (interval=%1 min).")
                                       .arg(CONTINUOUS_INTERVAL_MINUTES)
                                 : QStringLiteral("Continuous backup loop exited."));
            continuous_mode = continuous;
        }
        const auto moved_on = [&] { return !running_ || generation_ != generation; };
        if (continuous) {
            lock.unlock();
            try {
                _run_continuous_backup();
            } catch (const std::exception& error) {
                log_.error(QStringLiteral("Continuous backup iteration failed: ") + text_of(error));
            }
            lock.lock();
            changed_.wait_for(lock, deps_.pause(CONTINUOUS_INTERVAL_MINUTES * 60), [&] { return !running_; });
            continue;
        }
        // True means that a start, a stop or a changed schedule cut the pause short, and the loop
        // starts over without a check. With interval_hours at 6 the full pause is 3600 seconds,
        // since the delay is capped at an hour.
        if (changed_.wait_for(lock, deps_.pause(check_delay_seconds(config.interval_hours)), moved_on)) continue;
        lock.unlock();
        check_and_sync();
        lock.lock();
    }
    if (continuous_mode) log_.info(QStringLiteral("Continuous backup loop exited."));
    // Cleared with mutex_ still held, as the thread's last change to shared state, so that
    // restart_locked can join it under the same lock without a deadlock.
    loop_alive_ = false;
}

void SyncService::check_and_sync()
{
    try {
        if (!should_sync_now(schedule_.get(), deps_.now())) return;
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("Sync failed: ") + text_of(error));
        return;
    }
    if (claim(_syncing)) _do_sync({});
}

bool SyncService::sync_now(CompleteCallback on_complete)
{
    if (!claim(_syncing)) return false;
    const std::lock_guard lock(mutex_);
    // Winning the claim means the previous _do_sync has released it, so this join is short. It is
    // needed because assigning to a joinable std::thread terminates the program.
    if (launch_.joinable()) launch_.join();
    launch_ = std::thread([this, on_complete = std::move(on_complete)] { _do_sync(on_complete); });
    return true;
}

void SyncService::_do_sync(const CompleteCallback& on_complete)
{
    const GuardRelease release(_syncing);
    try {
        // The guard covers the launch, not the whole backup: it is released once create_backup has
        // returned. The callback therefore holds its own copy of on_complete.
        const bool started = backup().create_backup(true, [this, on_complete](bool success, const QString& message) {
            schedule_.record_sync(success ? QStringLiteral("success") : QStringLiteral("failed"), deps_.now());
            if (on_complete) on_complete(success, message);
        });
        // A backup already under way is the one that runs; the caller still hears why this one did not.
        if (!started && on_complete) on_complete(false, QStringLiteral("Backup already in progress."));
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("Sync failed: ") + text_of(error));
        schedule_.record_sync(QStringLiteral("failed"), deps_.now());
        if (on_complete) on_complete(false, text_of(error));
    }
}

bool SyncService::sync_on_app_close(const ProgressCallback& on_progress)
{
    const SyncConfig config = schedule_.get();
    // True also stands for nothing to do: closing backups switched off, or a launch or continuous
    // upload already under way. False means a backup was tried and failed.
    if (!config.sync_on_close || _syncing) return true;
    ServiceResult result;
    if (config.frequency == SCHEDULE_CONTINUOUS) {
        if (!claim(_continuous_syncing)) return true;
        const GuardRelease release(_continuous_syncing);
        result = _do_continuous_backup_sync(on_progress);
    } else {
        result = backup().create_backup_sync(true, on_progress);
    }
    if (result.ok) schedule_.record_sync(QStringLiteral("success"), deps_.now());
    return result.ok;
}
