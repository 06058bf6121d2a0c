#include "pages/settings/backup_sync_card.h"

#include "pages/settings/backup_sync_card_parts.h"
#include "pages/settings/backup_text.h"
#include "services/backup/backup_service.h"
#include "services/drive/google_drive_service.h"
#include "ui/icon_loader.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/theme.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <variant>

using namespace backup_card;

// --- history ---

void BackupSyncCard::_on_refresh_backups()
{
    backup_list->clear();
    btn_refresh_backups->setEnabled(false);
    btn_refresh_backups->setText(QStringLiteral("Loading..."));
    GoogleDriveService* drive = services_.drive();
    BackupService* backup = &services_.backup();
    run_job(
        [drive, backup]() -> std::variant<QList<DriveBackupEntry>, QString> {
            try {
                if (!drive || !drive->is_connected()) return kNotConnected;
                return backup->list_drive_backups();
            } catch (const std::exception& error) {
                return error_text(error);
            }
        },
        [](BackupSyncCard& card, const std::variant<QList<DriveBackupEntry>, QString>& outcome) {
            if (const auto* error = std::get_if<QString>(&outcome)) {
                settings_log().error(QStringLiteral("Refresh backups error: ") + *error);
                emit card.sig_backup_list_error(*error);
            } else {
                emit card.sig_backup_list_fetched(std::get<QList<DriveBackupEntry>>(outcome));
            }
        });
}

void BackupSyncCard::_populate_backup_list(const QList<DriveBackupEntry>& backups)
{
    btn_refresh_backups->setEnabled(true);
    btn_refresh_backups->setText(QStringLiteral("  Refresh List"));
    backup_list->clear();
    if (backups.isEmpty()) {
        backup_list->addItem(QStringLiteral("No backups found on Google Drive."));
        return;
    }
    const QIcon icon = load_svg_icon(QStringLiteral("database"), current_theme.primary, 16);
    for (const DriveBackupEntry& entry : newest_first(backups)) {
        auto* item = new QListWidgetItem(icon, backup_history_line(entry));
        item->setData(Qt::UserRole, entry.id);
        backup_list->addItem(item);
    }
}

void BackupSyncCard::_populate_backup_list_error(const QString& message)
{
    btn_refresh_backups->setEnabled(true);
    btn_refresh_backups->setText(QStringLiteral("  Refresh List"));
    backup_list->clear();
    backup_list->addItem(QStringLiteral("Error: ") + message);
}

// --- restore ---

void BackupSyncCard::_on_restore_backup()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    start_restore({});
}

void BackupSyncCard::_on_restore_from_another_computer()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    if (!backup_list->currentItem()) {
        show_warning(this, QStringLiteral("No Selection"),
                     QStringLiteral("Please select a backup from the list to restore."));
        return;
    }
    const auto [code, given] = show_input(this, QStringLiteral("Restore From Another Computer"),
                                          QStringLiteral("Recovery code of the computer that made the backup:"));
    if (given) start_restore(code);
}

void BackupSyncCard::start_restore(const QString& recovery_code)
{
    QListWidgetItem* item = backup_list->currentItem();
    if (!item) {
        show_warning(this, QStringLiteral("No Selection"),
                     QStringLiteral("Please select a backup from the list to restore."));
        return;
    }
    const QString file_id = item->data(Qt::UserRole).toString();
    if (file_id.isEmpty()) {
        show_warning(this, QStringLiteral("Invalid Backup"), QStringLiteral("This item cannot be restored."));
        return;
    }
    if (!show_question(
            this, QStringLiteral("Restore Backup?"),
            QStringLiteral("⚠️ This will replace your current database with the backup data.\n\nA safety "
                           "copy of your current database will be saved before restoring.\n\nContinue?"))) {
        return;
    }
    btn_restore_backup->setEnabled(false);
    btn_restore_backup->setText(QStringLiteral("Restoring..."));
    _sync_detail_container->show();
    backup_progress->setValue(0);
    backup_pct_label->setText(QStringLiteral("0%"));
    backup_speed_label->setText(QStringLiteral("Downloading..."));
    const QPointer<BackupSyncCard> card(this);
    const bool started = services_.backup().restore_from_drive(
        file_id,
        [card](bool success, const QString& message) {
            post(card,
                 [success, message](BackupSyncCard& target) { emit target.sig_restore_complete(success, message); });
        },
        [card](double fraction, const QString& message) {
            const int pct = whole_percent(fraction);
            post(card, [pct, message](BackupSyncCard& target) { emit target.sig_restore_progress(pct, message); });
        },
        recovery_code);
    if (!started) {
        btn_restore_backup->setEnabled(true);
        btn_restore_backup->setText(QStringLiteral("  Restore Selected"));
        _sync_detail_container->hide();
        show_warning(this, QStringLiteral("Restore Failed"), kBackupRunning);
    }
}

void BackupSyncCard::_update_restore_progress(int percent, const QString& message)
{
    backup_progress->setValue(percent);
    // The label follows the bar, as it does for a backup: "0%" beside a bar at 65% reads wrong.
    backup_pct_label->setText(QStringLiteral("%1%").arg(percent));
    sync_status_label->setText(message);
}

void BackupSyncCard::_on_restore_complete(bool success, const QString& message)
{
    btn_restore_backup->setEnabled(true);
    btn_restore_backup->setText(QStringLiteral("  Restore Selected"));
    if (success) {
        backup_progress->setValue(100);
        backup_pct_label->setText(QStringLiteral("100%"));
        backup_speed_label->setText(QStringLiteral("Done"));
    } else {
        backup_pct_label->setText(QStringLiteral("Failed"));
        backup_speed_label->setText(QStringLiteral("Error"));
    }
    later(timings_.hide_after_restore_ms, [this] { _sync_detail_container->hide(); });
    if (!success) {
        show_error(this, QStringLiteral("Restore Failed"), QStringLiteral("Could not restore backup:\n") + message);
        return;
    }
    show_info(this, QStringLiteral("Restore Complete"), message);
    if (after_restore_) after_restore_();
}
