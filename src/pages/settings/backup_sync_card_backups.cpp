#include "pages/settings/backup_sync_card.h"

#include "pages/settings/backup_sync_card_parts.h"
#include "pages/settings/backup_text.h"
#include "services/backup/backup_service.h"
#include "services/sync/sync_service.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/toast.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace backup_card;

namespace {

const QStringList kFrequencyHints = {
    QStringLiteral("⚡ Continuous: backup runs every minute in the background. Only ONE file is kept per week — "
                   "it is silently updated each time. A fresh file is created every Monday."),
    QStringLiteral("📅 Daily: a new backup file is created once a day."),
    QStringLiteral("📆 Weekly: a new backup file is created once a week."),
    QStringLiteral("🗓 Monthly: a new backup file is created once a month."),
};

}  // namespace

// --- manual backup ---

void BackupSyncCard::_on_sync_now()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    btn_sync_now->setEnabled(false);
    btn_sync_now->setText(QStringLiteral("  Syncing..."));
    _sync_detail_container->show();
    backup_progress->setValue(0);
    backup_pct_label->setText(QStringLiteral("0%"));
    backup_speed_label->setText(QStringLiteral("Preparing..."));
    bool started = false;
    try {
        started = services_.scheduler().sync_now([card = QPointer(this)](bool success, const QString& message) {
            post(card, [success, message](BackupSyncCard& target) { emit target.sig_sync_complete(success, message); });
        });
    } catch (const std::exception& error) {
        qWarning("Sync failed: %s", error.what());
    }
    if (!started) {
        // Nothing was launched, so no completion will come to put the card back.
        btn_sync_now->setEnabled(true);
        btn_sync_now->setText(QStringLiteral("  Sync Now"));
        _sync_detail_container->hide();
        show_warning(this, QStringLiteral("Sync Failed"), kBackupRunning);
        return;
    }
    delete _sync_poll_timer;
    _sync_poll_timer = new QTimer(this);
    connect(_sync_poll_timer, &QTimer::timeout, this, &BackupSyncCard::_poll_sync_progress);
    _sync_poll_timer->start(timings_.progress_poll_ms);
}

void BackupSyncCard::_poll_sync_progress()
{
    const BackupStatus status = services_.backup().get_status();
    const int pct = whole_percent(status.progress);
    backup_progress->setValue(pct);
    backup_pct_label->setText(QStringLiteral("%1%").arg(pct));
    backup_speed_label->setText(status.message);
    if ((status.state == BackupStatus::COMPLETED || status.state == BackupStatus::FAILED) && _sync_poll_timer) {
        _sync_poll_timer->stop();
    }
}

void BackupSyncCard::_on_sync_complete(bool success, const QString& message)
{
    btn_sync_now->setEnabled(true);
    btn_sync_now->setText(QStringLiteral("  Sync Now"));
    if (_sync_poll_timer) _sync_poll_timer->stop();
    // A backup kept only locally reports success with the reason its upload failed.
    const bool upload_failed = success && message.startsWith(QStringLiteral("Backup saved locally."));
    if (success && !upload_failed) {
        backup_progress->setValue(100);
        backup_pct_label->setText(QStringLiteral("100%"));
        backup_speed_label->setText(QStringLiteral("Done"));
        sync_status_label->setText(QStringLiteral("Last sync: just now"));
        show_info(this, QStringLiteral("Backup Complete"), QStringLiteral("Backup synced successfully.\n") + message);
    } else if (upload_failed) {
        backup_pct_label->setText(QStringLiteral("Saved locally"));
        backup_speed_label->setText(QStringLiteral("Upload failed"));
        sync_status_label->setText(QStringLiteral("Saved locally, upload failed"));
        show_warning(this, QStringLiteral("Upload Failed"), message);
    } else {
        backup_pct_label->setText(QStringLiteral("Failed"));
        backup_speed_label->setText(QStringLiteral("Error"));
        sync_status_label->setText(QStringLiteral("Sync failed"));
        show_warning(this, QStringLiteral("Sync Failed"), QStringLiteral("Backup sync failed:\n") + message);
    }
    later(timings_.hide_after_sync_ms, [this] { _sync_detail_container->hide(); });
    _load_backup_sync_state();
    if (success) later(timings_.history_delay_ms, [this] { _on_refresh_backups(); });
}

// --- schedule ---

void BackupSyncCard::show_schedule(const SyncConfig& config)
{
    sync_enabled->blockSignals(true);
    sync_enabled->setChecked(config.enabled);
    sync_enabled->blockSignals(false);
    const qsizetype index = kFrequencies.indexOf(config.frequency);
    sync_frequency->setCurrentIndex(index < 0 ? 1 : int(index));
    sync_on_close->setChecked(config.sync_on_close);
    _on_freq_changed(sync_frequency->currentIndex());
    last_sync_label->setText(last_backup_line(config.last_sync_time, config.last_sync_status));
    saved_schedule_.mark_saved(inputs());
}

void BackupSyncCard::show_without_server()
{
    server_needed_label->show();
    // The stored schedule stays as it is, for when the server is set.
    sync_enabled->blockSignals(true);
    sync_enabled->setChecked(false);
    sync_enabled->blockSignals(false);
    sync_on_close->setChecked(false);
    for (QWidget* part :
         std::initializer_list<QWidget*>{sync_enabled, sync_frequency, sync_on_close, btn_save_schedule})
        part->setEnabled(false);
    saved_schedule_.mark_saved(inputs());
}

void BackupSyncCard::_poll_continuous_status()
{
    try {
        SyncService& scheduler = services_.scheduler();
        scheduler.schedule().load();
        const SyncConfig config = scheduler.get_config();
        if (!config.enabled || config.frequency != SCHEDULE_CONTINUOUS) return;
        if (!config.last_sync_time || config.last_sync_time->isEmpty()) return;
        last_sync_label->setText(last_backup_line(config.last_sync_time, config.last_sync_status));
    } catch (const std::exception&) {
        // The next tick tries again.
    }
}

void BackupSyncCard::_on_freq_changed(int index)
{
    if (!_freq_hint_label) return;
    _freq_hint_label->setText(index >= 0 && index < kFrequencyHints.size() ? kFrequencyHints[index] : QString());
}

void BackupSyncCard::_on_schedule_toggle(int state)
{
    sync_frequency->setEnabled(state != 0);
    sync_on_close->setEnabled(state != 0);
}

void BackupSyncCard::_on_apply_schedule()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    const int index = sync_frequency->currentIndex();
    const QString frequency = index >= 0 && index < kFrequencies.size() ? kFrequencies[index] : SCHEDULE_DAILY;
    try {
        services_.scheduler().update_config(sync_enabled->isChecked(), frequency, std::nullopt,
                                            sync_on_close->isChecked());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to save backup schedule: ") + error_text(error));
        return;
    }
    saved_schedule_.mark_saved(inputs());
    show_toast(QStringLiteral("Backup schedule saved!"), QStringLiteral("success"));
}
