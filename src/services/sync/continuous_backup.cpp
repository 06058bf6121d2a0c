/*
 * Runs one round of the weekly backup: it makes an encrypted archive, then uploads it as a new
 * Drive file or replaces the bytes of this week's file. The outer method lets one round run at a
 * time and records the outcome; the inner one does the work and reports progress. The week and
 * file id held in schedule_ choose between the two ways. The week is saved before the upload and
 * the id only after it succeeds, so a failed upload makes the next round upload again.
 */
#include "services/backup/backup_drive.h"
#include "services/backup/backup_service.h"
#include "services/sync/atomic_guard.h"
#include "services/sync/sync_service.h"

namespace {

void tell(const BackupScheduler::ProgressCallback& on_progress, double progress, const QString& message)
{
    // Calling an empty std::function would throw, so a round without a progress callback passes
    // silently here.
    if (on_progress) on_progress(progress, message);
}

}  // namespace

void SyncService::_run_continuous_backup()
{
    if (!claim(_continuous_syncing)) {
        log_.debug(QStringLiteral("Continuous backup already in progress, skipping."));
        return;
    }
    // Made only after the claim succeeded; made earlier, a skipped round would clear the flag that
    // the running one holds.
    const GuardRelease release(_continuous_syncing);
    const ServiceResult result = _do_continuous_backup_sync();
    schedule_.record_sync(result.ok ? QStringLiteral("success") : QStringLiteral("failed"), deps_.now());
    if (!result.ok) {
        log_.warning(QStringLiteral("Continuous backup failed: ") + result.text);
        return;
    }
    // Read after the round, so that the log shows the week and file id it left behind.
    const SyncConfig config = schedule_.get();
    log_.info(QStringLiteral("Continuous backup OK — week=") + config.continuous_current_week.value_or("None")
              + QStringLiteral(", file_id=") + config.continuous_file_id.value_or("None"));
}

ServiceResult SyncService::_do_continuous_backup_sync(const ProgressCallback& on_progress)
{
    tell(on_progress, 0.1, QStringLiteral("Preparing backup..."));
    const ServiceResult archive = backup().make_encrypted_archive();
    if (!archive.ok) return archive;
    // Deletes the local archive on every return below, also when Drive is not connected or refuses
    // the file.
    struct Removal {
        QString path;
        ~Removal() { BackupService::remove_archive(path); }
    } const removal{archive.text};

    BackupDrive& cloud = drive();
    if (!cloud.is_connected()) return {false, QStringLiteral("Google Drive not connected.")};
    tell(on_progress, 0.5, QStringLiteral("Uploading to Google Drive..."));
    const QDate today = deps_.now().date();
    const SyncConfig config = schedule_.get();
    // An unset week compares unequal to any text, so the very first round counts as a new week.
    const bool new_week = config.continuous_current_week != iso_week_text(today);
    const QString file_id = config.continuous_file_id.value_or(QString());
    if (new_week || file_id.isEmpty()) {
        log_.info(QStringLiteral("Continuous backup: new week detected — creating fresh backup file."));
        schedule_.advance_to_new_week(today);
        const ServiceResult uploaded = cloud.upload_file(archive.text, BackupService::BACKUP_FOLDER_NAME, {});
        if (!uploaded.ok) return {false, QStringLiteral("Upload failed: ") + uploaded.text};
        schedule_.change([&](SyncConfig& changed) { changed.continuous_file_id = uploaded.text; });
        tell(on_progress, 1.0, QStringLiteral("Backup completed successfully."));
        return {true, QStringLiteral("New weekly backup created (file_id=") + uploaded.text + QStringLiteral(").")};
    }
    const ContentUpdate updated = cloud.update_file_content(file_id, archive.text);
    // A weekly file deleted on Drive would refuse every update until the week ends; a fresh one
    // follows at the next iteration instead.
    if (updated.file_gone) {
        schedule_.change([&](SyncConfig& changed) {
            // The schedule may have changed while the update ran, so the id is cleared only if it
            // is still the one that was tried. With no id, the next round takes the upload path
            // above.
            if (changed.continuous_file_id == file_id) changed.continuous_file_id.reset();
        });
    }
    if (updated.ok) tell(on_progress, 1.0, QStringLiteral("Backup completed successfully."));
    return updated;
}
