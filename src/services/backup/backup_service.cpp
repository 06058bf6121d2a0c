/*
 * Runs backups and restores one at a time: a backup collects files, zips them, encrypts the
 * archive into the backups folder and uploads it if asked, while a restore is handed to
 * RestoreRun. claim_run takes the running flag before any work, and RunningFlag gives it back.
 * make_encrypted_archive does not take that flag; its runs are counted under archive_mutex_, and a
 * restore refuses new ones and waits for the count to reach zero. Callers follow a run through
 * status_, guarded by status_mutex_, or through the callbacks. Clear-text files stay in a work
 * folder of the run.
 */
#include "services/backup/backup_service.h"

#include "core/config.h"
#include "core/disk_full.h"
#include "core/private_files.h"
#include "services/backup/backup_cipher.h"
#include "services/backup/backup_locations.h"
#include "services/backup/backup_pruning.h"
#include "services/backup/backup_zip.h"
#include "services/backup/restore_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QUuid>

#include <exception>
#include <filesystem>

namespace {

QString text_of(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Id128 gives 32 hex digits without braces or dashes; the first 12 name the run's files and
// folders.
QString run_token() { return QUuid::createUuid().toString(QUuid::Id128).left(12); }

// Clears the running flag on every way out of a run.
class RunningFlag {
public:
    // Takes over a flag that claim_run has already set and does not set it itself. Making one
    // without a successful claim would clear the flag of another run.
    explicit RunningFlag(std::atomic<bool>& flag) : flag_(flag) {}
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    std::atomic<bool>& flag_;
};

// The path with its last suffix replaced by `suffix`.
QString with_suffix(const QString& path, const QString& suffix)
{
    // "a/b.corvun_backup" with ".zip" gives "a/b.zip". A dot at position 0 starts a hidden name
    // and is no suffix, so ".b" becomes ".b.zip"; a name without a dot just gains the suffix.
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return QDir(info.path()).filePath((dot > 0 ? name.left(dot) : name) + suffix);
}

const QString kCancelled = QStringLiteral("Backup cancelled.");

const QString kNoArchive = QStringLiteral("Failed to create backup archive.");

QString no_archive_because(const QString& reason)
{
    return QStringLiteral("Failed to create backup archive: ") + reason;
}

// A full disk is named, so that the user knows what to free.
QString disk_full_text(const QString& folder)
{
    return no_archive_because(
        QStringLiteral("the disk %1 is full.").arg(QDir::toNativeSeparators(QStorageInfo(folder).rootPath())));
}

// The files of a backup, or why none can be made: without the snapshot of its database a backup
// would bring nothing back.
struct Collected {
    QList<BackupFileEntry> files;
    QString failure;
};

Collected collect_for_backup(const QString& snapshot, const Logger& log)
{
    try {
        Collected collected{collect_backup_files(snapshot, log), {}};
        keep_private(snapshot);
        return collected;
    } catch (const DiskFull&) {
        // This handler has to stand before the general one, which would otherwise take a full disk
        // too and show the bare error text instead of the disk's name.
        return {{}, disk_full_text(QFileInfo(snapshot).absolutePath())};
    } catch (const std::exception& error) {
        return {{}, no_archive_because(text_of(error))};
    }
}

// A run's folder of clear-text files, removed with all it holds on every way out of the run.
struct WorkFolder {
    QString path;
    ~WorkFolder()
    {
        // The path is empty when the folder could not be made. The test matters: QDir of an empty
        // path is the current directory, which would then be deleted.
        if (!path.isEmpty()) QDir(path).removeRecursively();
    }
};

// A new work folder for one run; empty (logged) when it cannot be made.
QString made_work_folder(const Logger& log)
{
    try {
        return make_run_work_dir(run_token());
    } catch (const std::exception& error) {
        log.error(QStringLiteral("Backup: ") + text_of(error));
        return {};
    }
}

}  // namespace

BackupService& BackupService::instance()
{
    static BackupService service;
    return service;
}

BackupService::BackupService(BackupDependencies dependencies)
    : deps_(std::move(dependencies)), log_(QStringLiteral("src.services.backup_service"))
{
    if (!deps_.restore_space) {
        // Used when the caller gives no function of its own. The free space is measured at each
        // call, on the volume of the database folder, not once at construction.
        deps_.restore_space = [] { return QStorageInfo(QFileInfo(get_db_path()).absolutePath()).bytesAvailable(); };
    }
}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so the thread is joined first.
BackupService::~BackupService() { wait(); }

BackupStatus BackupService::get_status() const
{
    const std::lock_guard lock(status_mutex_);
    return status_;
}

void BackupService::wait()
{
    const std::lock_guard lock(worker_mutex_);
    // A thread cannot join itself: called from a callback on the worker, this returns without
    // waiting for the run.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

bool BackupService::claim_run()
{
    // The exchange tests and sets in one step, so of two callers at the same moment only one gets
    // true. On failure it writes the value it found into `idle`, which is why that is a variable.
    bool idle = false;
    return running_.compare_exchange_strong(idle, true);
}

void BackupService::start_worker(std::function<void()> body)
{
    const std::lock_guard lock(worker_mutex_);
    // A finished thread stays joinable until it is joined, and assigning over a joinable
    // std::thread ends the program. The wait is short: the claim before this call succeeded only
    // because the last run had already cleared the flag.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, body = std::move(body)] {
        const RunningFlag flag(running_);
        body();
    });
}

bool BackupService::create_backup(bool upload_to_drive, CompleteCallback on_complete, ProgressCallback on_progress)
{
    if (!claim_run()) return false;
    // Reset after the claim, not before: a call that is refused must not wipe out a cancel request
    // meant for the run in progress.
    cancel_requested_ = false;
    start_worker([this, upload_to_drive, on_complete = std::move(on_complete), on_progress = std::move(on_progress)] {
        _run_backup(upload_to_drive, on_complete, on_progress);
    });
    return true;
}

ServiceResult BackupService::create_backup_sync(bool upload_to_drive, const ProgressCallback& on_progress)
{
    if (!claim_run()) return {false, QStringLiteral("Backup already in progress.")};
    // The work runs on the caller's thread. An exception, for instance from on_progress, goes
    // through to the caller, and the flag is still cleared on the way.
    const RunningFlag flag(running_);
    cancel_requested_ = false;
    return _do_backup_inner(upload_to_drive, on_progress);
}

void BackupService::_run_backup(bool upload_to_drive, const CompleteCallback& on_complete,
                                const ProgressCallback& on_progress)
{
    try {
        const ServiceResult result = _do_backup_inner(upload_to_drive, on_progress);
        // Called on the worker while the running flag is still set, so a callback that tries to
        // start another backup gets false.
        if (on_complete) on_complete(result.ok, result.text);
    } catch (const std::exception& error) {
        const QString text = text_of(error);
        log_.error(QStringLiteral("Backup failed with exception: ") + text);
        fail(text);
        try {
            // The exception may have come from on_complete itself, which is then called once more
            // with false. A second throw is only logged, since an exception that leaves a thread's
            // function ends the program.
            if (on_complete) on_complete(false, text);
        } catch (const std::exception& again) {
            log_.error(QStringLiteral("Backup failed with exception: ") + text_of(again));
        }
    }
}

ServiceResult BackupService::_do_backup_inner(bool upload_to_drive, const ProgressCallback& on_progress)
{
    _update_state(BackupStatus::COLLECTING, 0.1, QStringLiteral("Collecting files..."), on_progress);
    // Lives until this function returns, so the returns below need not remove the snapshot or the
    // work folder themselves.
    const WorkFolder work{made_work_folder(log_)};
    if (work.path.isEmpty()) {
        fail(kNoArchive);
        return {false, kNoArchive};
    }
    const Collected collected = collect_for_backup(QDir(work.path).filePath(QStringLiteral("snapshot.db")), log_);
    if (!collected.failure.isEmpty()) {
        fail(collected.failure);
        return {false, collected.failure};
    }
    const QList<BackupFileEntry>& files = collected.files;
    if (files.isEmpty()) {
        fail(QStringLiteral("No files found to backup."));
        return {false, QStringLiteral("No files found to backup.")};
    }
    // Cancelling is polled between steps; a step already under way runs to its end first.
    if (cancel_requested_) return {false, kCancelled};

    _update_state(BackupStatus::COMPRESSING, 0.25, QStringLiteral("Compressing backup..."), on_progress);
    const QString base_name = backup_base_name();
    const QString zip_path = QDir(work.path).filePath(QStringLiteral("archive.zip"));
    // An empty name means that backup_base_name failed and has logged why; the archive is then not
    // begun.
    const StepOutcome zipped = base_name.isEmpty() ? StepOutcome::Failed : _create_zip(files, zip_path);
    if (zipped != StepOutcome::Done) {
        const QString text = zipped == StepOutcome::DiskFull ? disk_full_text(work.path) : kNoArchive;
        fail(text);
        return {false, text};
    }
    if (cancel_requested_) {
        _cleanup_file(zip_path);
        return {false, kCancelled};
    }

    _update_state(BackupStatus::ENCRYPTING, 0.4, QStringLiteral("Encrypting backup..."), on_progress);
    make_backup_dir();
    const QString final_path = QDir(backup_dir()).filePath(base_name + QStringLiteral(".corvun_backup"));
    const StepOutcome encrypted = _encrypt_backup(zip_path, final_path);
    // The clear-text archive has served its purpose however the encryption ended. Removing it
    // here, not at the end of the run, keeps it from lying on the disk during a long upload.
    _cleanup_file(zip_path);
    if (encrypted == StepOutcome::DiskFull) {
        fail(disk_full_text(backup_dir()));
        return {false, disk_full_text(backup_dir())};
    }
    if (encrypted != StepOutcome::Done) {
        fail(QStringLiteral("Backup encryption failed. Backup aborted for security."));
        return {false, QStringLiteral("Backup encryption failed. Your data security cannot be guaranteed.")};
    }
    // The finished backup is taken back as well. This is the last look at the flag here: once the
    // upload begins, the run goes to its end.
    if (cancel_requested_) {
        _cleanup_file(final_path);
        return {false, kCancelled};
    }

    if (upload_to_drive) {
        _update_state(BackupStatus::UPLOADING, 0.5, QStringLiteral("Uploading to Google Drive..."), on_progress);
        const ServiceResult uploaded = _upload_to_drive(final_path, on_progress);
        // A failed upload still returns true, because the encrypted backup is already in the
        // backups folder; the text carries the reason for the missing copy.
        if (!uploaded.ok) {
            const QString message = QStringLiteral("Backup saved locally. Cloud upload failed: ") + uploaded.text;
            complete_locally(final_path, message);
            return {true, message};
        }
    }
    _update_state(BackupStatus::COMPLETED, 1.0, QStringLiteral("Backup completed successfully."), on_progress);
    // No message is passed, so the one set by the line above stays in the status.
    complete_locally(final_path, std::nullopt);
    return {true, QStringLiteral("Backup completed successfully.")};
}

ServiceResult BackupService::make_encrypted_archive()
{
    {
        // The test and the count share one lock. A restore sets restoring_ under the same mutex,
        // so either it is seen here and the archive is refused, or the archive is counted before
        // the restore begins to wait.
        const std::lock_guard lock(archive_mutex_);
        if (restoring_) return {false, QStringLiteral("Backup already in progress.")};
        ++archives_running_;
    }
    // Made right after the count goes up, so each way out lowers it again. The notification wakes
    // a restore that waits for zero.
    const auto ended = qScopeGuard([this] {
        const std::lock_guard lock(archive_mutex_);
        --archives_running_;
        archives_ended_.notify_all();
    });
    const QString work = made_work_folder(log_);
    if (work.isEmpty()) return {false, kNoArchive};
    const QString snapshot = QDir(work).filePath(QStringLiteral("snapshot.db"));
    const Collected collected = collect_for_backup(snapshot, log_);
    // A WorkFolder would not do here: on success the folder has to outlive the call, since it
    // holds the result. So the failures below remove it through this helper, and a successful
    // caller passes the path to remove_archive later.
    const auto give_up = [&](const QString& why) {
        QDir(work).removeRecursively();
        return ServiceResult{false, why};
    };
    if (!collected.failure.isEmpty()) return give_up(collected.failure);
    const QList<BackupFileEntry>& files = collected.files;
    if (files.isEmpty()) return give_up(QStringLiteral("No files to backup."));
    const QString base_name = backup_base_name();
    const QString zip_path = QDir(work).filePath(QStringLiteral("archive.zip"));
    const StepOutcome zipped = base_name.isEmpty() ? StepOutcome::Failed : _create_zip(files, zip_path);
    if (zipped == StepOutcome::DiskFull) return give_up(disk_full_text(work));
    if (zipped != StepOutcome::Done) return give_up(kNoArchive);
    const QString final_path = QDir(work).filePath(base_name + QStringLiteral(".corvun_backup"));
    const StepOutcome encrypted = _encrypt_backup(zip_path, final_path);
    _cleanup_file(zip_path);
    // With the ZIP and the snapshot gone, only the encrypted file is left for the caller.
    _cleanup_file(snapshot);
    if (encrypted == StepOutcome::DiskFull) return give_up(disk_full_text(work));
    if (encrypted != StepOutcome::Done) return give_up(QStringLiteral("Backup encryption failed."));
    return {true, final_path};
}

void BackupService::remove_archive(const QString& path)
{
    const QFileInfo info(path);
    // The file's folder must be a direct child of the work folder: "backup_work/token/file"
    // passes, while "backup_work/file" or a file among the local backups does not. Without this
    // test a wrong path would have its whole folder deleted.
    if (QDir::cleanPath(info.dir().absolutePath() + QStringLiteral("/..")) != QDir::cleanPath(backup_work_dir()))
        return;
    QDir(info.path()).removeRecursively();
}

QString BackupService::backup_base_name()
{
    try {
        // Time to the second, then the start of the machine identifier. The fixed beginning is
        // what prune_backups looks for. now() and the identity may throw, which ends in an empty
        // name.
        return QStringLiteral("corvun_backup_") + deps_.now().toString(QStringLiteral("yyyyMMdd_HHmmss"))
               + QLatin1Char('_') + _get_machine_suffix();
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("ZIP creation failed: ") + text_of(error));
        return {};
    }
}

BackupService::StepOutcome BackupService::_create_zip(const QList<BackupFileEntry>& files, const QString& zip_path)
{
    try {
        ZipWriter writer(zip_path);
        QSet<QString> seen;
        int added = 0;
        for (const BackupFileEntry& entry : files) {
            // A file can vanish between the collection and this point; that costs the file, not
            // the backup.
            if (!QFileInfo(entry.absolute_path).isFile()) {
                log_.warning(QStringLiteral("Backup: skipping missing file ") + entry.absolute_path);
                continue;
            }
            const QString name = member_name(entry);
            if (seen.contains(name)) continue;
            // Marked before the file is added, so the first entry of a name decides: if adding it
            // fails, a later entry with the same name is not tried in its place.
            seen.insert(name);
            try {
                writer.add_file(name, entry.absolute_path);
                ++added;
            } catch (const std::exception& error) {
                log_.warning(QStringLiteral("Backup: failed to add %1: %2").arg(entry.absolute_path, text_of(error)));
            }
        }
        // Counts only the files that went in, so a list whose files were all missing or refused
        // ends as a failure instead of an empty archive.
        if (added == 0) {
            log_.error(QStringLiteral("Backup: ZIP file contains no files"));
            return StepOutcome::Failed;
        }
        // A ZIP ends with its central directory, so the file can be checked only after the writer
        // has closed it.
        writer.close();
        if (!is_zip_file(zip_path) || QFileInfo(zip_path).size() == 0) {
            log_.error(QStringLiteral("Backup: ZIP file is invalid or empty"));
            _cleanup_file(zip_path);
            return StepOutcome::Failed;
        }
        keep_private(zip_path);
        log_.info(QStringLiteral("Backup: created ZIP with %1 files, size=%2 bytes")
                      .arg(added)
                      .arg(QFileInfo(zip_path).size()));
        return StepOutcome::Done;
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("ZIP creation failed: ") + text_of(error));
        // The writer was destroyed when the exception left the block above, before this clean-up
        // deletes its file.
        _cleanup_file(zip_path);
        // The pointer form of dynamic_cast gives null for any other error, so one handler does the
        // logging and clean-up for both outcomes.
        return dynamic_cast<const DiskFull*>(&error) ? StepOutcome::DiskFull : StepOutcome::Failed;
    }
}

BackupService::StepOutcome BackupService::_encrypt_backup(const QString& zip_path, const QString& encrypted_path)
{
    try {
        // Looking up the identity and deriving the key are inside the try as well, so their errors
        // end as a failed step and do not leave the method.
        encrypt_file(zip_path, encrypted_path, backup_key(deps_.identity().machine_id));
        return StepOutcome::Done;
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("Backup encryption failed: ") + text_of(error)
                   + QStringLiteral(". Backup ABORTED — cannot guarantee data security."));
        return dynamic_cast<const DiskFull*>(&error) ? StepOutcome::DiskFull : StepOutcome::Failed;
    }
}

BackupService::DecryptedBackup BackupService::_decrypt_backup(const QString& encrypted_path,
                                                              const QString& recovery_code)
{
    QStringList device_ids;
    QString problem;
    try {
        device_ids.append(deps_.identity().machine_id);
    } catch (const std::exception& error) {
        // Not final: without this computer's identifier, the entered recovery code may still open
        // the file. The text is kept for the log in case nothing replaces it.
        problem = text_of(error);
    }
    const QString entered = recovery_code.trimmed();
    // The recovery code is the device identifier of the computer that made the backup. This
    // computer's own comes first, and the same one is not tried twice.
    if (!entered.isEmpty() && !device_ids.contains(entered)) device_ids.append(entered);
    const QString zip_path = with_suffix(encrypted_path, QStringLiteral(".zip"));
    // Each key is tried into a file of its own: a wrong key must never overwrite the backup,
    // which may itself carry the ".zip" name.
    const QString attempt = zip_path + QStringLiteral(".part-") + run_token();
    // Stays so while no key has fitted, also when there was no identifier to try.
    DecryptFailure failure = DecryptFailure::OtherComputer;
    for (const QString& device_id : device_ids) {
        try {
            const QByteArray key = backup_key(device_id);
            const BackupKeyFit fit = backup_key_fit(encrypted_path, key);
            if (fit == BackupKeyFit::Unusable) {
                // This verdict does not depend on the key, so the remaining identifiers are not
                // tried. Nothing has been written yet that would need removing.
                problem = QStringLiteral("the file is cut short or not a whole number of blocks");
                failure = DecryptFailure::Damaged;
                break;
            }
            if (fit == BackupKeyFit::Other) {
                problem = QStringLiteral("the key does not open the file");
                continue;
            }
            // Set before decrypting: the key has opened the first block, so from here on an error
            // means damage, unless the DiskFull handler below says otherwise.
            failure = DecryptFailure::Damaged;
            decrypt_file(encrypted_path, attempt, key);
            // Only a checked archive takes the final name. Where the backup itself ends in ".zip",
            // that name is the backup's own, and it stays untouched until this point.
            if (is_zip_file(attempt)) {
                std::filesystem::rename(attempt.toStdString(), zip_path.toStdString());
                keep_private(zip_path);
                return {zip_path};
            }
            problem = QStringLiteral("the decrypted data is no ZIP archive");
        } catch (const DiskFull& error) {
            problem = text_of(error);
            failure = DecryptFailure::NoSpace;
        } catch (const std::exception& error) {
            problem = text_of(error);
        }
        _cleanup_file(attempt);
        // Goes on to the next identifier only while no key has fitted. If the first does not fit
        // and the second does but the padding is broken, the result is Damaged.
        if (failure != DecryptFailure::OtherComputer) break;
    }
    log_.error(QStringLiteral("Backup decryption failed: ") + problem);
    return {std::nullopt, failure};
}

// An identifier shorter than eight characters is used whole.
QString BackupService::_get_machine_suffix() const { return deps_.identity().machine_id.left(8); }

void BackupService::_cleanup_file(const QString& path)
{
    // A missing file or a folder at this path is passed over, so callers may clean up without
    // knowing how far a step came.
    if (!path.isEmpty() && QFileInfo(path).isFile()) QFile::remove(path);
}

ServiceResult BackupService::_upload_to_drive(const QString& path, const ProgressCallback& on_progress)
{
    try {
        BackupDrive& drive = deps_.drive();
        if (!drive.is_connected()) {
            // Said in the log too: the backup that ends "completed" then lies on this computer alone.
            log_.info(QStringLiteral("Drive upload skipped: Google Drive is not connected; the backup is kept on "
                                     "this computer only."));
            return {false, QStringLiteral("Google Drive not connected. Please connect in Settings → Backup & Sync.")};
        }
        // The callback holds on_progress by reference, so the drive may call it only while
        // upload_file is running.
        return drive.upload_file(path, BACKUP_FOLDER_NAME, [&](qint64 uploaded, qint64 total) {
            // The upload fills the second half of the bar: 30 of 120 bytes gives 0.5 + 0.25 * 0.5
            // = 0.625. A total of zero or less leaves it at 0.5 and avoids the division.
            const double pct = total > 0 ? 0.5 + static_cast<double>(uploaded) / static_cast<double>(total) * 0.5 : 0.5;
            constexpr double kMegabyte = 1048576.0;
            const QString text = QStringLiteral("Uploading: %1 / %2 MB")
                                     .arg(static_cast<double>(uploaded) / kMegabyte, 0, 'f', 1)
                                     .arg(static_cast<double>(total) / kMegabyte, 0, 'f', 1);
            _update_state(BackupStatus::UPLOADING, pct, text, on_progress);
        });
    } catch (const std::exception& error) {
        // An exception becomes an ordinary refusal, so the caller still reports the local backup
        // as made.
        return {false, text_of(error)};
    }
}

void BackupService::_update_state(const QString& state, double progress, const QString& message,
                                  const ProgressCallback& on_progress)
{
    {
        const std::lock_guard lock(status_mutex_);
        status_.state = state;
        status_.progress = progress;
        status_.message = message;
    }
    // Called after the lock is released, so a callback can ask get_status without waiting for a
    // lock its own thread holds.
    if (on_progress) on_progress(progress, message);
}

void BackupService::fail(const QString& error)
{
    // Progress and message keep their last values, which show the step at which the run stopped.
    const std::lock_guard lock(status_mutex_);
    status_.state = BackupStatus::FAILED;
    status_.error = error;
}

void BackupService::complete_locally(const QString& path, const std::optional<QString>& message)
{
    // Read before the lock is taken, so the supplied clock function does not run under it.
    const QString when = local_time_text();
    const std::lock_guard lock(status_mutex_);
    status_.state = BackupStatus::COMPLETED;
    status_.last_backup_time = when;
    status_.last_backup_path = path;
    if (message) status_.message = *message;
}

QString BackupService::local_time_text() const
{
    const QDateTime now = deps_.now();
    QString text = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int milliseconds = now.time().msec();
    // Milliseconds are written as six digits of microseconds: 45 becomes 45000 and then ".045000".
    // A whole second has no fraction at all.
    if (milliseconds != 0) text += QStringLiteral(".%1").arg(milliseconds * 1000, 6, 10, QLatin1Char('0'));
    return text;
}

QString BackupService::recovery_code() const
{
    try {
        return deps_.identity().machine_id;
    } catch (const std::exception&) {
        // Empty tells the caller that there is no code to show.
        return {};
    }
}

bool BackupService::restore_from_drive(const QString& file_id, CompleteCallback on_complete,
                                       ProgressCallback on_progress, const QString& recovery_code)
{
    if (!claim_run()) return false;
    {
        const std::lock_guard lock(archive_mutex_);
        // Set before the worker starts, so no new archive can begin between this call and the wait
        // in the worker.
        restoring_ = true;
    }
    start_worker(
        [this, file_id, recovery_code, on_complete = std::move(on_complete), on_progress = std::move(on_progress)] {
            // Stands before the wait and the restore, so archives are allowed again however the
            // restore ends.
            const auto ended = qScopeGuard([this] {
                const std::lock_guard lock(archive_mutex_);
                restoring_ = false;
            });
            {
                std::unique_lock lock(archive_mutex_);
                // The wait gives up the mutex while it sleeps, which lets running archives lower
                // the count. As restoring_ refuses new ones, the count can only fall.
                archives_ended_.wait(lock, [this] { return archives_running_ == 0; });
            }
            _run_restore(file_id, on_complete, on_progress, recovery_code);
        });
    return true;
}

void BackupService::_run_restore(const QString& file_id, const CompleteCallback& on_complete,
                                 const ProgressCallback& on_progress, const QString& recovery_code)
{
    try {
        const ServiceResult outcome = RestoreRun(*this, on_progress, recovery_code).run(file_id);
        if (!outcome.ok) fail(outcome.text);
        if (on_complete) on_complete(outcome.ok, outcome.text);
    } catch (const std::exception& error) {
        // Reached by a throw from the restore or from on_complete; the callback is then told of
        // the failure, and a further throw is only logged, as in _run_backup.
        const QString text = QStringLiteral("Restore failed: ") + text_of(error);
        log_.error(text);
        fail(text);
        try {
            if (on_complete) on_complete(false, text);
        } catch (const std::exception& again) {
            log_.error(QStringLiteral("Restore failed: ") + text_of(again));
        }
    }
}

QList<DriveBackupEntry> BackupService::list_drive_backups()
{
    try {
        return deps_.drive().list_backups(BACKUP_FOLDER_NAME);
    } catch (const std::exception& error) {
        log_.error(QStringLiteral("Failed to list drive backups: ") + text_of(error));
        // An empty list can therefore mean a failure as well as no backups; the log tells them
        // apart when the drive threw.
        return {};
    }
}

// Works on the local folder only; backups on the drive are not touched.
void BackupService::cleanup_old_backups(int keep_count) { prune_backups(backup_dir(), keep_count, log_); }
