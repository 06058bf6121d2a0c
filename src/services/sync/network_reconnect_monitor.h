#pragma once

#include "core/logging.h"
#include "services/reconnect_monitor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class BackupDrive;
class SyncService;

// What the monitor takes from its surroundings; tests give their own.
struct ReconnectDependencies {
    std::function<bool()> is_online;          // the socket probe of default_probe_targets() when empty
    std::function<SyncService&()> scheduler;  // SyncService::instance() when empty
    std::function<BackupDrive&()> drive;      // the program's Drive when empty
    std::chrono::milliseconds first_check{3000};
    std::chrono::milliseconds check_interval{5000};
};

// Watches the network from a thread of its own and, when it turns to online while the continuous
// backup is on and Drive is connected, runs one continuous iteration at once.
class NetworkReconnectMonitor final : public ReconnectMonitor {
public:
    static constexpr int CHECK_INTERVAL_SECONDS = 5;

    // The monitor of the running program, made on first use.
    static NetworkReconnectMonitor& instance();

    explicit NetworkReconnectMonitor(ReconnectDependencies dependencies = {});
    // Stops and joins its threads.
    ~NetworkReconnectMonitor() override;
    NetworkReconnectMonitor(const NetworkReconnectMonitor&) = delete;
    NetworkReconnectMonitor& operator=(const NetworkReconnectMonitor&) = delete;

    bool start() override;
    // Ends the monitor at its next pause and waits for it and for a reconnect backup under way.
    void stop() override;

    bool _should_auto_backup();

private:
    void _monitor_loop();
    void _trigger_immediate_backup();
    // Waits `pause`; false when a stop came first.
    bool wait(std::chrono::milliseconds pause);

    ReconnectDependencies deps_;
    Logger log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool running_ = false;
    std::thread thread_;
    std::thread backup_thread_;
    std::optional<bool> was_online_;  // the monitor thread's alone
    std::atomic<bool> _triggering_backup{false};
};
