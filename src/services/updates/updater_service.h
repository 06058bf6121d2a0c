#pragma once

#include "data/json_text.h"
#include "services/download_policy.h"
#include "services/updater.h"
#include "services/updates/app_version.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

class APIClient;
class HttpAbort;
class HttpSession;
class OneShot;
class PreUpdateBackup;
class UpdatePlatform;
class UpdateTimers;

// What the updater takes from its surroundings; tests give their own.
struct UpdaterDependencies {
    std::function<APIClient&()> api;
    HttpSession* downloads = nullptr;  // the session update files come over
    std::function<QString()> base_url;
    // The release public key updates must be signed with; empty: nothing installs.
    std::function<QString()> release_key;
    DownloadPolicy policy = https_only;
    std::shared_ptr<UpdateTimers> timers;
    std::shared_ptr<PreUpdateBackup> backup;
    std::shared_ptr<UpdatePlatform> platform;
    AppVersion version;
    // Where the "corvun_update_" download folders are made.
    std::function<QString()> temp_root;
};

// The updater of the program. A check asks the backend with the running build code and keeps
// the update record it announces; an update run copies that record, makes a backup that must
// reach Google Drive, downloads the file with its detached signature, and installs it only when
// its SHA-256 equals the record's file_hash and the signature verifies with the release key.
// One run at a time, and no check while it runs.
class UpdaterService final : public Updater {
    Q_OBJECT

public:
    static constexpr int kTimedCheckSeconds = 21600;

    // The program's updater, made on first use and kept until the process ends.
    static UpdaterService& instance();

    explicit UpdaterService(UpdaterDependencies dependencies);
    // Stops the timer and waits for the updater's threads.
    ~UpdaterService() override;

    void start_periodic_check(int interval_hours) override;
    void stop_periodic_check() override;
    QVariantMap check_for_updates() override;
    QVariantMap get_update_info() override;
    bool download_and_install(ProgressCallback on_progress, CompleteCallback on_complete) override;
    void cancel_update() override;
    UpdateStatus get_status() override;

    const AppVersion& version() const { return deps_.version; }
    QString get_current_version() const { return deps_.version.name; }
    int get_current_version_code() const { return deps_.version.code; }
    // True while a check's update record is kept, an empty record included.
    bool is_update_available();

private:
    struct Download;

    void launch(std::function<void()> work);
    void schedule_check(std::chrono::seconds delay);
    void periodic_check();
    void set_state(const QString& state, const std::optional<QString>& message = std::nullopt);
    void update_progress(double progress, const QString& message, const ProgressCallback& on_progress);
    void run_update(const Json& record, const ProgressCallback& on_progress, const CompleteCallback& on_complete);
    void run_stages(const Json& record, const ProgressCallback& on_progress, const CompleteCallback& on_complete);
    bool create_pre_update_backup(const ProgressCallback& on_progress, QString& message);
    Download download_update(const Json& record, const ProgressCallback& on_progress);
    void handle_cancel(const CompleteCallback& on_complete);
    void fail(const QString& message, const CompleteCallback& on_complete, const QString& complete_message);
    void log_download(const Json& record);
    void restart_app();

    UpdaterDependencies deps_;
    mutable std::mutex status_mutex_;
    UpdateStatus status_;
    Json update_available_;  // null while no update is known
    std::atomic<bool> is_checking_ = false;
    std::atomic<bool> running_ = false;
    std::atomic<bool> cancel_requested_ = false;
    std::mutex abort_mutex_;
    std::shared_ptr<HttpAbort> abort_;  // the run's transfers
    std::mutex timer_mutex_;
    std::shared_ptr<OneShot> update_timer_;
    bool periodic_ = false;  // under timer_mutex_
    std::mutex threads_mutex_;
    std::list<std::thread> threads_;
};
