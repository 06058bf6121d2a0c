#pragma once

// An updater wired to stand-ins: the loopback backend serving the check and the files, timers
// the test fires, a scripted pre-update backup, a platform that records what it would start,
// a release key made for the test and a temporary folder for the downloads.

#include "fakes/fake_vendor_backend.h"
#include "services/backend/token_store.h"
#include "services/updates/pre_update_backup.h"
#include "services/updates/update_platform.h"
#include "services/updates/update_timers.h"
#include "services/updates/update_verification.h"
#include "services/updates/updater_service.h"
#include "support/backend_client.h"
#include "support/backend_fixture.h"
#include "support/loopback_download_policy.h"
#include "support/release_key.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <mutex>

// No clock is involved: a timer's action runs when the test calls fire_last. Every timer started
// stays in the list, cancelled ones too, so a test can look back at the full sequence.
class ManualTimers final : public UpdateTimers {
public:
    struct Timer final : OneShot {
        std::chrono::milliseconds delay{0};
        std::function<void()> action;
        std::atomic<bool> cancelled = false;
        // Cancelling sets a flag and leaves the timer in the list. The flag is atomic because it
        // is written and read without the mutex.
        void cancel() override { cancelled = true; }
    };

    std::shared_ptr<OneShot> start(std::chrono::milliseconds delay, std::function<void()> action) override
    {
        auto timer = std::make_shared<Timer>();
        timer->delay = delay;
        timer->action = std::move(action);
        const std::lock_guard lock(mutex_);
        started_.append(timer);
        // The caller gets the same object that the list holds, so its later cancel is seen by
        // waiting_seconds and fire_last.
        return timer;
    }
    // Returns a copy, so callers can walk it without the lock while further timers are being
    // started.
    QList<std::shared_ptr<Timer>> started() const
    {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    // The delays, in seconds, of the timers still waiting.
    QList<qint64> waiting_seconds() const
    {
        QList<qint64> seconds;
        for (const auto& timer : started()) {
            // Fractions of a second are cut off: a delay of 1500 ms is listed as 1.
            if (!timer->cancelled) seconds << std::chrono::duration_cast<std::chrono::seconds>(timer->delay).count();
        }
        return seconds;
    }
    // Runs the last timer's action on the calling thread, as its time had come.
    void fire_last()
    {
        // started() has released the mutex before the action runs. That matters because an action
        // may start the next timer, and start() takes the same non-recursive mutex. At least one
        // timer must have been started.
        const std::shared_ptr<Timer> timer = started().last();
        if (!timer->cancelled) timer->action();
    }

private:
    mutable std::mutex mutex_;
    QList<std::shared_ptr<Timer>> started_;
};

// Blocks its caller as a synchronous backup does and reports on the calling thread. Tests set the
// public fields before the run to script another course, such as a failing result.
class ScriptedBackup final : public PreUpdateBackup {
public:
    QList<QPair<double, QString>> steps{{0.1, "Collecting files..."},
                                        {0.25, "Compressing backup..."},
                                        {0.4, "Encrypting backup..."},
                                        {0.5, "Uploading to Google Drive..."},
                                        {1.0, "Backup completed successfully."}};
    ServiceResult result{true, QStringLiteral("Backup completed successfully.")};
    std::function<void()> during;  // runs after the steps, while the backup blocks
    std::atomic<int> runs = 0;

    ServiceResult create_backup_sync(const ProgressCallback& on_progress) override
    {
        ++runs;
        for (const auto& [fraction, text] : steps) on_progress(fraction, text);
        if (during) during();
        // Read after `during` has run, so that hook can still change the outcome.
        return result;
    }
};

// Nothing is started and nothing exits; the calls are written down. `windows` decides whether the
// platform claims to install updates, so both branches can be tested on one system.
class RecordingPlatform final : public UpdatePlatform {
public:
    bool windows = false;
    QString folder;
    // Public because `exits` has no locked getter of its own, unlike `launched`, which is read
    // through launches().
    mutable std::mutex mutex;
    QList<QStringList> launched;  // program, then its arguments
    QList<int> exits;

    bool installs_updates() const override { return windows; }
    bool launch(const QString& program, const QStringList& arguments, bool) override
    {
        const std::lock_guard lock(mutex);
        launched.append(QStringList{program} + arguments);
        return true;
    }
    // Returns to its caller, unlike a real exit, so whatever follows the call still runs in a
    // test.
    void exit_now(int code) override
    {
        const std::lock_guard lock(mutex);
        exits << code;
    }
    QString program_folder() const override { return folder; }
    QString executable_path() const override { return QDir(folder).filePath(QStringLiteral("Corvun.exe")); }
    // The argument with a space shows whether it stays one argument on its way through a restart.
    QStringList restart_arguments() const override { return {QStringLiteral("--dev"), QStringLiteral("two words")}; }
    QList<QStringList> launches() const
    {
        const std::lock_guard lock(mutex);
        return launched;
    }
};

// What one update run reported through its callbacks.
struct RunReport {
    QList<QPair<double, QString>> progress;
    // A promise takes one value and gives out one future, so each run needs a report of its own,
    // and a second completion would throw.
    std::promise<QPair<bool, QString>> completed;
    std::mutex mutex;
    std::function<void(double, const QString&)> also;  // runs inside on_progress

    // Both callbacks hold this report's address, so it has to outlive the run.
    Updater::ProgressCallback on_progress()
    {
        return [this](double fraction, const QString& message) {
            {
                const std::lock_guard lock(mutex);
                progress.append({fraction, message});
            }
            // Called after the lock is released, so the hook may take the mutex itself to look at
            // the progress so far.
            if (also) also(fraction, message);
        };
    }
    Updater::CompleteCallback on_complete()
    {
        return [this](bool ok, const QString& message) { completed.set_value({ok, message}); };
    }
};

// The order of the members matters. The backend comes before the fixture, which takes its address,
// and the key before the text made from it. The service comes last, so it is destroyed before the
// members its callbacks refer to.
struct UpdaterDesk {
    explicit UpdaterDesk(DownloadPolicy policy = https_or_loopback) : fixture(backend.base_url())
    {
        TokenStore::set_tokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        backend.set_reply(LoopbackHttpServer::json(200, "{}"));
        platform->folder = program.path();
        UpdaterDependencies deps;
        // The functions given here look at the desk when they are called, so a test may change
        // release_key_text after construction and the service will see the new text.
        deps.api = [this]() -> APIClient& { return client.api; };
        deps.downloads = &client.session;
        deps.base_url = [this] { return backend.base_url(); };
        deps.release_key = [this] { return release_key_text; };
        deps.policy = std::move(policy);
        deps.timers = timers;
        deps.backup = backup;
        deps.platform = platform;
        deps.version = AppVersion{QStringLiteral("2.0.5"), 215};
        deps.temp_root = [this] { return temp.path(); };
        service = std::make_unique<UpdaterService>(std::move(deps));
    }

    static QString sha256(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    // Serves `bytes` at `path` with its signature beside it, and has the backend announce it.
    void publish(const QByteArray& path, const QByteArray& bytes,
                 FakeVendorBackend::Sending sending = FakeVendorBackend::Sending::Sized, Json extra = Json::object())
    {
        backend.serve_file(path, bytes, sending, 200);
        backend.serve_file(path + ".sig", key.sign(bytes));
        Json record = {{"id", 31},
                       {"version_name", "2.1.0"},
                       {"changelog", "Faster reports"},
                       {"download_url", backend.base_url(QString::fromLatin1(path)).toStdString()},
                       {"file_hash", sha256(bytes).toStdString()}};
        // Applied last, so `extra` can replace a field as well as add one: a different file_hash
        // makes the record disagree with the bytes served.
        for (const auto& [name, value] : extra.items()) record[name] = value;
        announce(record);
    }
    void announce(const Json& record)
    {
        backend.answer_update_check(
            200, QByteArray::fromStdString(Json{{"update_available", true}, {"latest_version", record}}.dump()));
    }

    // Starts the known update and waits for its completion callback.
    QPair<bool, QString> install(RunReport& report)
    {
        std::future<QPair<bool, QString>> done = report.completed.get_future();
        if (!service->download_and_install(report.on_progress(), report.on_complete())) return {false, "not started"};
        // The limit turns a run that hangs into a failed test.
        if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) return {false, "timed out"};
        return done.get();
    }
    // Every file left under the download folders.
    QStringList files_left() const
    {
        QStringList files;
        QDirIterator it(temp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        return files;
    }
    // Finds a download folder left behind empty, which files_left cannot show.
    QStringList folders_left() const { return QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    FakeVendorBackend backend;
    BackendFixture fixture;
    BackendClient client;
    ReleaseKey key;
    QString release_key_text = key.public_key();
    QTemporaryDir temp;
    QTemporaryDir program;
    std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
    std::shared_ptr<ScriptedBackup> backup = std::make_shared<ScriptedBackup>();
    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    std::unique_ptr<UpdaterService> service;
};
