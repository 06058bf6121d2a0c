#pragma once

#include "core/installation_identity.h"
#include "core/logging.h"
#include "services/backup/backup_collection.h"
#include "services/backup/backup_drive.h"
#include "services/backup/backup_status.h"
#include "services/drive/program_drive.h"
#include "services/service_result.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class RestoreRun;

// What a backup takes from its surroundings; tests give their own.
struct BackupDependencies {
    IdentitySource identity = current_installation_identity;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<BackupDrive&()> drive = program_backup_drive;
    // The pause after a restore has closed the connections, before it replaces files.
    std::function<void()> pause_after_closing = [] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); };
    // How long a restore waits for a save in progress and for connections to close.
    std::chrono::milliseconds connection_wait{10000};
    // The bytes a restore may unpack: the free space of the data folder's disk.
    std::function<qint64()> restore_space;
};

// The encrypted backup of the laboratory's data, to the local backups folder and Google Drive,
// and the restore of such a backup over the running program. One backup or restore runs at a
// time; a request while one runs is refused. Callbacks run on the thread doing the work.
class BackupService {
public:
    using ProgressCallback = std::function<void(double progress, const QString& message)>;
    using CompleteCallback = std::function<void(bool success, const QString& message)>;

    static inline const QString BACKUP_FOLDER_NAME = QStringLiteral("Corvun Backups");

    static BackupService& instance();

    explicit BackupService(BackupDependencies dependencies = {});
    // Waits for a run still going.
    ~BackupService();
    BackupService(const BackupService&) = delete;
    BackupService& operator=(const BackupService&) = delete;

    // A copy of the record, every field read under one lock.
    BackupStatus get_status() const;
    bool is_running() const { return running_; }
    // Asks the current backup to stop at its next checkpoint.
    void cancel() { cancel_requested_ = true; }
    // Blocks until the background run, when there is one, has ended.
    void wait();

    // Starts a background backup; false when a backup or restore already runs.
    bool create_backup(bool upload_to_drive = true, CompleteCallback on_complete = {},
                       ProgressCallback on_progress = {});
    // Runs a backup on the calling thread. An error thrown by `on_progress` passes out.
    ServiceResult create_backup_sync(bool upload_to_drive = true, const ProgressCallback& on_progress = {});

    // Builds an encrypted backup of the data outside the one-run guard, the status record and
    // cancelling, in a work folder of its own below backup_work_dir(): (true, its path) or
    // (false, why not). The caller removes it with remove_archive(). Refused with "Backup already
    // in progress." while a restore runs; a restore asked for meanwhile waits for it to end.
    ServiceResult make_encrypted_archive();
    // Removes an archive of make_encrypted_archive() with its work folder.
    static void remove_archive(const QString& path);

    // The code a new computer needs to read this computer's backups: its device identifier.
    // Empty when the identifier cannot be read.
    QString recovery_code() const;
    // Starts restoring the Drive backup `file_id` in the background; false when a backup or
    // restore already runs. A backup this computer cannot read is tried with `recovery_code`,
    // the code of the computer that made it.
    bool restore_from_drive(const QString& file_id, CompleteCallback on_complete = {},
                            ProgressCallback on_progress = {}, const QString& recovery_code = {});
    // The backups of the Drive folder, newest first; empty on every failure.
    QList<DriveBackupEntry> list_drive_backups();

    // Keeps the `keep_count` newest backup files of the local backups folder.
    void cleanup_old_backups(int keep_count = 5);

private:
    friend class RestoreRun;

    // The steps of the pipeline.
    // How a step that writes a file of the backup ended: a full disk is told apart.
    enum class StepOutcome { Done, Failed, DiskFull };
    StepOutcome _create_zip(const QList<BackupFileEntry>& files, const QString& zip_path);
    StepOutcome _encrypt_backup(const QString& zip_path, const QString& encrypted_path);
    // Why a backup was not decrypted: no key opens it (another computer's), the file is damaged
    // (a key fits it, or no key could), or its disk had no room for the decrypted archive.
    enum class DecryptFailure { OtherComputer, Damaged, NoSpace };
    // A backup decrypted: the archive's path, or none with why not.
    struct DecryptedBackup {
        std::optional<QString> zip_path;
        DecryptFailure failure = DecryptFailure::OtherComputer;
    };
    // Decrypts with this computer's identifier, then with `recovery_code`, into the path with
    // ".zip" as its last suffix. A key that does not open the first block to a ZIP archive is
    // the wrong key; one that does, followed by bad padding or a result that is no ZIP archive,
    // finds the file damaged. A write the disk has no room for damages nothing.
    DecryptedBackup _decrypt_backup(const QString& encrypted_path, const QString& recovery_code);
    QString _get_machine_suffix() const;
    static void _cleanup_file(const QString& path);

    // Claims the single run: false when one is going.
    bool claim_run();
    void start_worker(std::function<void()> body);
    ServiceResult _do_backup_inner(bool upload_to_drive, const ProgressCallback& on_progress);
    void _run_backup(bool upload_to_drive, const CompleteCallback& on_complete, const ProgressCallback& on_progress);
    void _run_restore(const QString& file_id, const CompleteCallback& on_complete, const ProgressCallback& on_progress,
                      const QString& recovery_code);
    // "corvun_backup_" + local date and time + "_" + device prefix; empty (and logged) when the
    // device identifier cannot be read.
    QString backup_base_name();
    ServiceResult _upload_to_drive(const QString& path, const ProgressCallback& on_progress);
    void _update_state(const QString& state, double progress, const QString& message,
                       const ProgressCallback& on_progress);
    void fail(const QString& error);
    void complete_locally(const QString& path, const std::optional<QString>& message);
    QString local_time_text() const;

    BackupDependencies deps_;
    Logger log_;
    mutable std::mutex status_mutex_;
    BackupStatus status_;
    std::atomic<bool> running_ = false;
    // Archives and restores keep apart: an archive made while a restore replaces the data would
    // hold the data from before it.
    std::mutex archive_mutex_;
    std::condition_variable archives_ended_;
    int archives_running_ = 0;
    bool restoring_ = false;
    std::atomic<bool> cancel_requested_ = false;
    std::mutex worker_mutex_;
    std::thread worker_;
};
