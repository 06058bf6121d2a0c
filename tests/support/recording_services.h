/*
 * Stands in for the background services by writing every call to one list, so a test can check the
 * order of calls across services. The hub's factories and the nested services all report to the
 * same recorder, which notes the call, throws if the test asked for it, and only then lets the
 * prepared answer through. The services and the hub point back at the recorder, so it must outlive
 * them and stay where it is.
 */
#pragma once

#include "services/account_sign_in.h"
#include "services/backup_scheduler.h"
#include "services/reconnect_monitor.h"
#include "services/service_hub.h"
#include "services/template_sync.h"
#include "services/updater.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <stdexcept>

// Background services that only note what they were asked, in one shared call list. A name in
// `failing` makes that call throw "<name> failed"; `on_sync_on_close` runs inside the on-close
// backup, while it blocks; `monitor_runs` is the reconnect monitor's answer to its start.
// Header-only: the tests that use it link the services layer.
class RecordingServices {
public:
    QStringList calls;
    // Entries must equal the whole recorded text, argument included: "start_periodic_check 6", not
    // "start_periodic_check".
    QStringList failing;
    bool authenticated = false;
    bool monitor_runs = true;
    SyncConfig schedule;
    QVariantMap update_info;
    std::function<void()> on_sync_on_close;
    QString sync_db_path;  // the database file the template sync was given

    // The updater, for a test to announce a finished check through.
    Updater& updater() { return updater_; }

    // Fetching a service is itself recorded, so a name such as "updater" in `failing` makes the
    // fetch throw before any method is reached.
    ServiceHub hub()
    {
        return {
            [this]() -> AccountSignIn& { return record("account_sign_in"), sign_in_; },
            [this](const QString& db_path) -> std::unique_ptr<TemplateSync> {
                // Recorded before the path is kept, so a fetch that throws leaves `sync_db_path`
                // as it was.
                record("template_sync");
                sync_db_path = db_path;
                return std::make_unique<Sync>(*this);
            },
            [this]() -> Updater& { return record("updater"), updater_; },
            [this]() -> BackupScheduler& { return record("backup_scheduler"), scheduler_; },
            [this]() -> ReconnectMonitor& { return record("reconnect_monitor"), monitor_; },
        };
    }

    void record(const QString& call)
    {
        // Noted before the throw, so a failing call still appears in `calls`.
        calls << call;
        if (failing.contains(call)) throw std::runtime_error((call + QStringLiteral(" failed")).toStdString());
    }

private:
    struct SignIn : AccountSignIn {
        explicit SignIn(RecordingServices& services) : owner(services) {}
        // The comma runs record() first; if it throws, the answer is not read. The other one-line
        // answers work the same way.
        bool is_authenticated() override { return owner.record("is_authenticated"), owner.authenticated; }
        void inject_jwt_into_api_client() override { owner.record("inject_jwt_into_api_client"); }
        RecordingServices& owner;
    };
    struct Sync : TemplateSync {
        explicit Sync(RecordingServices& services) : owner(services) {}
        void sync_in_background() override { owner.record("sync_in_background"); }
        RecordingServices& owner;
    };
    struct Checker : Updater {
        explicit Checker(RecordingServices& services) : owner(services) {}
        void start_periodic_check(int hours) override
        {
            owner.record(QStringLiteral("start_periodic_check %1").arg(hours));
        }
        QVariantMap get_update_info() override { return owner.record("get_update_info"), owner.update_info; }
        void stop_periodic_check() override { owner.record("stop_periodic_check"); }
        QVariantMap check_for_updates() override { return owner.record("check_for_updates"), owner.update_info; }
        bool download_and_install(ProgressCallback, CompleteCallback) override
        {
            // Neither callback is invoked, and the answer is false whatever the test has set.
            return owner.record("download_and_install"), false;
        }
        void cancel_update() override { owner.record("cancel_update"); }
        UpdateStatus get_status() override { return owner.record("get_status"), UpdateStatus{}; }
        RecordingServices& owner;
    };
    struct Scheduler : BackupScheduler {
        explicit Scheduler(RecordingServices& services) : owner(services) {}
        void start() override { owner.record("sync.start"); }
        SyncConfig get_config() override { return owner.record("get_config"), owner.schedule; }
        bool sync_on_app_close(const ProgressCallback& on_progress) override
        {
            // One progress step is reported first, then the test's hook runs before the return, so
            // the hook sees a backup that has begun and not ended.
            owner.record("sync_on_app_close");
            if (on_progress) on_progress(0.5, QStringLiteral("Uploading to Google Drive..."));
            if (owner.on_sync_on_close) owner.on_sync_on_close();
            return true;
        }
        void stop() override { owner.record("sync.stop"); }
        RecordingServices& owner;
    };
    struct Monitor : ReconnectMonitor {
        explicit Monitor(RecordingServices& services) : owner(services) {}
        bool start() override
        {
            owner.record("monitor.start");
            // `monitor_runs` set to false gives a plain refusal; "monitor.start" in `failing`
            // gives an exception instead.
            return owner.monitor_runs;
        }
        void stop() override { owner.record("monitor.stop"); }
        RecordingServices& owner;
    };

    SignIn sign_in_{*this};
    // The hub and updater() hand out this same object, but only the hub's way adds a call to the
    // list.
    Checker updater_{*this};
    Scheduler scheduler_{*this};
    Monitor monitor_{*this};
};
