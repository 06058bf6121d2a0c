#include "services/updates/updater_service.h"

#include "core/logging.h"
#include "services/backend/api_client.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_abort.h"
#include "services/backend/program_backend.h"
#include "services/updates/pre_update_backup.h"
#include "services/updates/update_download.h"
#include "services/updates/update_install.h"
#include "services/updates/update_platform.h"
#include "services/updates/update_timers.h"
#include "services/updates/update_verification.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

Logger updater_log() { return get_logger(QStringLiteral("src.services.updater_service")); }

const QString kDataSafe = QStringLiteral("Your data is safe — backup available on Google Drive.");
const QString kIntegrityFailed = QStringLiteral("Integrity verification failed.");
const QString kWindowsOnly =
    QStringLiteral("Update downloaded and verified. Installing updates is only supported on Windows.");
const QString kNoReleaseKey =
    QStringLiteral("Updates cannot be installed: no release key is set (update_public_key in api_config.json).");
const QString kLocalOnlyBackup = QStringLiteral("Backup saved locally. Cloud upload failed: ");
constexpr double kMiB = 1048576.0;

QString text_member(const Json& record, const char* key)
{
    if (!record.is_object() || !record.contains(key) || record[key].is_null()) return {};
    const Json& value = record[key];
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QVariantMap as_map(const Json& record)
{
    if (!record.is_object()) return {};
    return json_to_variant(record).toMap();
}

QString mib(qint64 bytes) { return QString::number(static_cast<double>(bytes) / kMiB, 'f', 1); }

void remove_folder(const QString& folder)
{
    if (!folder.isEmpty()) QDir(folder).removeRecursively();
}

}  // namespace

struct UpdaterService::Download {
    QString folder;  // the run's temporary folder; removed unless the file is installed
    QString path;    // empty when no file came
    bool cancelled = false;
    std::optional<QByteArray> signature;
    QString signature_error;
};

UpdaterService& UpdaterService::instance()
{
    // Never destroyed: its threads may run until the process ends.
    static UpdaterService* service = new UpdaterService([] {
        UpdaterDependencies deps;
        deps.api = []() -> APIClient& { return APIClient::instance(); };
        deps.downloads = &program_http_session();
        deps.base_url = [] { return BackendConfig::BASE_URL(); };
        deps.release_key = [] { return BackendConfig::current().update_public_key; };
        deps.timers = thread_timers();
        deps.backup = program_pre_update_backup();
        deps.platform = program_update_platform();
        deps.version = app_version();
        return deps;
    }());
    return *service;
}

UpdaterService::UpdaterService(UpdaterDependencies dependencies) : deps_(std::move(dependencies))
{
    if (!deps_.temp_root) deps_.temp_root = [] { return QDir::tempPath(); };
}

UpdaterService::~UpdaterService()
{
    stop_periodic_check();
    cancel_update();
    std::list<std::thread> threads;
    {
        const std::lock_guard lock(threads_mutex_);
        threads.swap(threads_);
    }
    for (std::thread& thread : threads) thread.join();
}

void UpdaterService::launch(std::function<void()> work)
{
    const std::lock_guard lock(threads_mutex_);
    threads_.emplace_back(std::move(work));
}

UpdateStatus UpdaterService::get_status()
{
    const std::lock_guard lock(status_mutex_);
    UpdateStatus status = status_;
    status.installs_configured = !deps_.release_key().trimmed().isEmpty();
    return status;
}

QVariantMap UpdaterService::get_update_info()
{
    const std::lock_guard lock(status_mutex_);
    return as_map(update_available_);
}

bool UpdaterService::is_update_available()
{
    const std::lock_guard lock(status_mutex_);
    return !update_available_.is_null();
}

void UpdaterService::set_state(const QString& state, const std::optional<QString>& message)
{
    const std::lock_guard lock(status_mutex_);
    status_.state = state;
    if (message) status_.message = *message;
}

void UpdaterService::update_progress(double progress, const QString& message, const ProgressCallback& on_progress)
{
    {
        const std::lock_guard lock(status_mutex_);
        status_.progress = progress;
        status_.message = message;
    }
    if (on_progress) on_progress(progress, message);
}

// --- checks ---

QVariantMap UpdaterService::check_for_updates()
{
    bool idle = false;
    if (!is_checking_.compare_exchange_strong(idle, true)) return {};
    if (running_) {
        is_checking_ = false;
        return {};
    }
    set_state(UpdateStatus::CHECKING, QStringLiteral("Checking for updates..."));
    QVariantMap found;
    try {
        const BackendResult answer = deps_.api().check_update(deps_.version.code);
        if (!answer.ok) {
            const QString reason = answer.error_text();
            updater_log().error(QStringLiteral("Update check failed: ") + reason);
            set_state(UpdateStatus::FAILED, QStringLiteral("Update check failed: ") + reason);
        } else {
            if (!answer.data.is_object()) throw std::runtime_error("the answer is not a JSON object");
            if (answer.data.contains("update_available") && json_truthy(answer.data["update_available"])) {
                const Json record =
                    answer.data.contains("latest_version") ? answer.data["latest_version"] : Json::object();
                if (!record.is_object()) throw std::runtime_error("latest_version is not a JSON object");
                const QString name =
                    record.contains("version_name") ? text_member(record, "version_name") : QStringLiteral("(unknown)");
                {
                    const std::lock_guard lock(status_mutex_);
                    update_available_ = record;
                    status_.available_version =
                        record.contains("version_name") ? std::optional<QString>(name) : std::nullopt;
                    status_.changelog = text_member(record, "changelog");
                    status_.is_mandatory =
                        answer.data.contains("is_mandatory") && json_truthy(answer.data["is_mandatory"]);
                    status_.state = UpdateStatus::IDLE;
                    status_.message = QStringLiteral("Update available: v") + name;
                }
                updater_log().info(QStringLiteral("Update available: v") + name);
                found = as_map(record);
            } else {
                const std::lock_guard lock(status_mutex_);
                update_available_ = nullptr;
                status_.state = UpdateStatus::IDLE;
                status_.message = QStringLiteral("You're up to date.");
            }
        }
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        updater_log().error(QStringLiteral("Update check failed: ") + reason);
        set_state(UpdateStatus::FAILED, QStringLiteral("Update check failed: ") + reason);
    }
    is_checking_ = false;
    emit check_finished(found);
    return found;
}

void UpdaterService::start_periodic_check(int interval_hours)
{
    {
        const std::lock_guard lock(timer_mutex_);
        periodic_ = true;
    }
    launch([this] { check_for_updates(); });
    schedule_check(std::chrono::seconds(static_cast<qint64>(interval_hours) * 3600));
}

void UpdaterService::schedule_check(std::chrono::seconds delay)
{
    const std::lock_guard lock(timer_mutex_);
    if (!periodic_) return;
    if (update_timer_) update_timer_->cancel();
    update_timer_ = deps_.timers->start(delay, [this] { periodic_check(); });
}

void UpdaterService::periodic_check()
{
    check_for_updates();
    schedule_check(std::chrono::seconds(kTimedCheckSeconds));
}

void UpdaterService::stop_periodic_check()
{
    const std::lock_guard lock(timer_mutex_);
    periodic_ = false;
    if (update_timer_) update_timer_->cancel();
    update_timer_.reset();
}

// --- the update run ---

bool UpdaterService::download_and_install(ProgressCallback on_progress, CompleteCallback on_complete)
{
    Json record;
    {
        const std::lock_guard lock(status_mutex_);
        record = update_available_;
    }
    if (!record.is_object() || record.empty()) return false;
    bool idle = false;
    if (!running_.compare_exchange_strong(idle, true)) return false;
    if (deps_.release_key().trimmed().isEmpty()) {
        running_ = false;
        updater_log().warning(kNoReleaseKey);
        set_state(UpdateStatus::FAILED, kNoReleaseKey);
        return false;
    }
    cancel_requested_ = false;
    {
        const std::lock_guard lock(abort_mutex_);
        abort_ = std::make_shared<HttpAbort>();
    }
    launch([this, record, on_progress = std::move(on_progress), on_complete = std::move(on_complete)] {
        run_update(record, on_progress, on_complete);
        running_ = false;
    });
    return true;
}

void UpdaterService::cancel_update()
{
    cancel_requested_ = true;
    const std::lock_guard lock(abort_mutex_);
    if (abort_) abort_->trigger();
}

void UpdaterService::handle_cancel(const CompleteCallback& on_complete)
{
    set_state(UpdateStatus::IDLE, QStringLiteral("Update cancelled."));
    cancel_requested_ = false;
    if (on_complete) on_complete(false, QStringLiteral("Update cancelled by user."));
}

void UpdaterService::fail(const QString& message, const CompleteCallback& on_complete, const QString& complete_message)
{
    set_state(UpdateStatus::FAILED, message);
    if (on_complete) on_complete(false, complete_message);
}

void UpdaterService::run_update(const Json& record, const ProgressCallback& on_progress,
                                const CompleteCallback& on_complete)
{
    try {
        run_stages(record, on_progress, on_complete);
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        updater_log().error(QStringLiteral("Update process failed: ") + reason);
        set_state(UpdateStatus::FAILED, QStringLiteral("Update failed: ") + reason + QStringLiteral(". ") + kDataSafe);
        try {
            if (on_complete) on_complete(false, reason);
        } catch (const std::exception& again) {
            updater_log().error(QStringLiteral("Update process failed: ") + QString::fromUtf8(again.what()));
        }
    }
}

void UpdaterService::run_stages(const Json& record, const ProgressCallback& on_progress,
                                const CompleteCallback& on_complete)
{
    set_state(UpdateStatus::BACKING_UP, QStringLiteral("Creating pre-update backup..."));
    update_progress(0.05, QStringLiteral("Creating pre-update backup..."), on_progress);
    if (cancel_requested_) return handle_cancel(on_complete);

    QString backup_message;
    if (!create_pre_update_backup(on_progress, backup_message)) {
        updater_log().error(QStringLiteral("Pre-update backup failed: ") + backup_message);
        return fail(QStringLiteral("Update cancelled: Backup failed — ") + backup_message, on_complete,
                    QStringLiteral("Backup failed: ") + backup_message);
    }
    update_progress(0.35, QStringLiteral("Backup uploaded to Google Drive. Downloading update..."), on_progress);
    if (cancel_requested_) return handle_cancel(on_complete);

    set_state(UpdateStatus::DOWNLOADING);
    Download download = download_update(record, on_progress);
    if (download.path.isEmpty()) {
        remove_folder(download.folder);
        if (download.cancelled || cancel_requested_) return handle_cancel(on_complete);
        return fail(QStringLiteral("Failed to download update."), on_complete, QStringLiteral("Download failed."));
    }
    if (cancel_requested_) {
        remove_folder(download.folder);
        return handle_cancel(on_complete);
    }

    update_progress(0.75, QStringLiteral("Download complete. Verifying integrity..."), on_progress);
    set_state(UpdateStatus::VERIFYING);
    const QString expected = text_member(record, "file_hash");
    const QString computed = sha256_of_file(download.path);
    const QString corrupted = QStringLiteral("Update file integrity check failed. Download may be corrupted.");
    if (!digest_matches(expected, computed)) {
        updater_log().error(
            QStringLiteral("Checksum mismatch: expected=%1... got=%2...").arg(expected.left(16), computed.left(16)));
        remove_folder(download.folder);
        return fail(corrupted, on_complete, kIntegrityFailed);
    }
    const SignatureCheck signature =
        download.signature ? verify_signature(download.path, *download.signature, deps_.release_key())
                           : SignatureCheck{false, QStringLiteral("no signature: ") + download.signature_error};
    if (!signature.ok) {
        updater_log().error(QStringLiteral("Signature check failed: ") + signature.reason);
        remove_folder(download.folder);
        return fail(corrupted, on_complete, kIntegrityFailed);
    }

    update_progress(0.85, QStringLiteral("Integrity verified. Installing..."), on_progress);
    set_state(UpdateStatus::INSTALLING);
    if (!deps_.platform->installs_updates()) {
        remove_folder(download.folder);
        updater_log().warning(kWindowsOnly);
        return fail(kWindowsOnly, on_complete, kWindowsOnly);
    }
    switch (install_update(download.path, *deps_.platform)) {
    case InstallResult::Exiting: deps_.platform->exit_now(0); return;
    case InstallResult::Failed:
        return fail(QStringLiteral("Failed to install update. ") + kDataSafe, on_complete,
                    QStringLiteral("Installation failed. Backup available on Google Drive."));
    case InstallResult::Started: break;
    }
    set_state(UpdateStatus::COMPLETED, QStringLiteral("Update installed. Restarting..."));
    update_progress(1.0, QStringLiteral("Update installed successfully."), on_progress);
    log_download(record);
    // Scheduled before the caller hears of the success, so whoever it tells sees the restart coming.
    deps_.timers->start(std::chrono::milliseconds(2000), [this] { restart_app(); });
    if (on_complete) on_complete(true, QStringLiteral("Update installed successfully."));
}

bool UpdaterService::create_pre_update_backup(const ProgressCallback& on_progress, QString& message)
{
    const ServiceResult result =
        deps_.backup->create_backup_sync([this, &on_progress](double fraction, const QString& text) {
            update_progress(0.05 + fraction * 0.3, QStringLiteral("Backup: ") + text, on_progress);
        });
    message = result.text;
    // The update goes on only with a copy of the data on Google Drive.
    const bool ok = result.ok && !result.text.startsWith(kLocalOnlyBackup);
    if (ok) {
        updater_log().info(QStringLiteral("Pre-update backup completed: ") + message);
    } else {
        updater_log().error(QStringLiteral("Pre-update backup failed: ") + message);
    }
    return ok;
}

UpdaterService::Download UpdaterService::download_update(const Json& record, const ProgressCallback& on_progress)
{
    Download download;
    const std::optional<QUrl> address = update_address(record, deps_.base_url());
    if (!address) return download;
    std::shared_ptr<HttpAbort> abort;
    {
        const std::lock_guard lock(abort_mutex_);
        abort = abort_;
    }
    QTemporaryDir folder(QDir(deps_.temp_root()).filePath(QStringLiteral("corvun_update_XXXXXX")));
    if (!folder.isValid()) {
        updater_log().error(QStringLiteral("Download failed: ") + folder.errorString());
        return download;
    }
    folder.setAutoRemove(false);
    download.folder = folder.path();
    const QString path = QDir(folder.path()).filePath(update_file_name(*address, record));
    Transfer transfer;
    transfer.address = *address;
    transfer.file_path = path;
    transfer.policy = deps_.policy;
    transfer.cancelled = &cancel_requested_;
    transfer.abort = abort.get();
    if (on_progress) {
        transfer.on_piece = [this, &on_progress](qint64 received, qint64 total) {
            if (total <= 0) return;
            update_progress(0.35 + static_cast<double>(received) / static_cast<double>(total) * 0.4,
                            QStringLiteral("Downloading: %1 / %2 MB").arg(mib(received), mib(total)), on_progress);
        };
    }
    const TransferOutcome outcome = transfer_to_file(*deps_.downloads, transfer);
    if (outcome.kind == TransferOutcome::Cancelled) {
        download.cancelled = true;
        return download;
    }
    if (outcome.kind == TransferOutcome::Failed) {
        updater_log().error(QStringLiteral("Download failed: ") + outcome.error);
        return download;
    }
    download.path = path;
    download.signature = fetch_small_file(*deps_.downloads, signature_address(*address), deps_.policy, abort.get(),
                                          &download.signature_error);
    return download;
}

void UpdaterService::log_download(const Json& record)
{
    try {
        const QString id = text_member(record, "id");
        if (!id.isEmpty()) deps_.api().log_download(id);
    } catch (...) {
        // The download record is a courtesy to the backend; the update stands without it.
    }
}

void UpdaterService::restart_app()
{
    if (!deps_.platform->launch(deps_.platform->executable_path(), deps_.platform->restart_arguments(), false)) {
        updater_log().error(QStringLiteral("Restart failed: the program could not be started"));
        return;
    }
    updater_log().info(QStringLiteral("Restart: launched new process, exiting current."));
    deps_.platform->exit_now(0);
}
