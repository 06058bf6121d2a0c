#pragma once

#include "pages/settings/backup_card_services.h"
#include "pages/settings/saved_inputs.h"
#include "services/backup/backup_drive.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class IconComboBox;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;
struct SyncConfig;

// The fourth card of the settings page: the Google Drive connection, the manual backup with its
// progress, the backup schedule, the backups on Drive and the restore of one. Every call that
// may reach the network runs on a thread-pool job; its outcome comes back as one of the card's
// signals, emitted on the user-interface thread only while the card still exists.
class BackupSyncCard : public QWidget {
    Q_OBJECT

public:
    static inline const QStringList kFrequencies = {QStringLiteral("continuous"), QStringLiteral("daily"),
                                                    QStringLiteral("weekly"), QStringLiteral("monthly")};

    // `after_restore` runs once a restore has succeeded and its box has closed: it rebuilds the
    // window's pages on the reopened connection.
    BackupSyncCard(BackupCardServices services, std::function<void()> after_restore, BackupCardTimings timings = {});

    QList<QPushButton*> guarded_buttons() const;
    // The schedule's boxes, for the page's rights.
    QList<QWidget*> inputs() const;
    // Whether the schedule's boxes show what the card did not load or store.
    bool holds_unsaved_input() const { return saved_schedule_.any_changed(); }

    void _load_backup_sync_state();
    void _update_gdrive_ui(bool connected);
    void _on_gdrive_connect();
    void _on_gdrive_disconnect();
    void _on_sync_now();
    void _poll_sync_progress();
    void _poll_continuous_status();
    void _on_freq_changed(int index);
    void _on_schedule_toggle(int state);
    void _on_apply_schedule();
    void _on_refresh_backups();
    void _on_restore_backup();
    void _on_restore_from_another_computer();

    // Shown while no server is configured: without it nothing is backed up.
    QLabel* server_needed_label;
    QLabel* gdrive_status_label;
    QLabel* gdrive_email_label;
    // The connect page's address while no browser could open it, for the user to open by hand.
    QLabel* gdrive_link_label;
    QPushButton* btn_gdrive_connect;
    QPushButton* btn_gdrive_disconnect;
    QPushButton* btn_sync_now;
    QLabel* sync_status_label;
    QWidget* _sync_detail_container;
    QProgressBar* backup_progress;
    QLabel* backup_pct_label;
    QLabel* backup_speed_label;
    QCheckBox* sync_enabled;
    IconComboBox* sync_frequency;
    QLabel* _freq_hint_label = nullptr;
    QCheckBox* sync_on_close;
    QLabel* last_sync_label;
    QPushButton* btn_save_schedule = nullptr;
    QListWidget* backup_list;
    QPushButton* btn_refresh_backups;
    QPushButton* btn_restore_backup;
    QPushButton* btn_restore_other;
    QTimer* _continuous_poll_timer;
    QPointer<QTimer> _sync_poll_timer;

signals:
    void sig_gdrive_state(bool connected, const QString& email);
    void sig_gdrive_conn_result(bool success, const QString& message);
    void sig_gdrive_email(const QString& email);
    void sig_sync_complete(bool success, const QString& message);
    void sig_backup_list_fetched(const QList<DriveBackupEntry>& backups);
    void sig_backup_list_error(const QString& message);
    void sig_restore_progress(int percent, const QString& message);
    void sig_restore_complete(bool success, const QString& message);

private:
    void add_drive_rows(QVBoxLayout* layout);
    void add_schedule_block(QVBoxLayout* layout);
    void add_history_block(QVBoxLayout* layout);
    void _on_gdrive_state(bool connected, const QString& email);
    void _on_gdrive_connect_result(bool success, const QString& message);
    void _on_sync_complete(bool success, const QString& message);
    void _populate_backup_list(const QList<DriveBackupEntry>& backups);
    void _populate_backup_list_error(const QString& message);
    void _update_restore_progress(int percent, const QString& message);
    void _on_restore_complete(bool success, const QString& message);
    void start_restore(const QString& recovery_code);
    void show_schedule(const SyncConfig& config);
    // No schedule is offered where there is no server to back up to.
    void show_without_server();
    // Runs `work` on the thread pool and `deliver` with its outcome on this card's thread, unless
    // the card is gone by then.
    template <typename Work, typename Deliver>
    void run_job(Work work, Deliver deliver);
    // Hands `emit_report` to the card's thread, where it runs only while the card exists. Callable
    // from any thread; the guard is made on the card's thread.
    static void post(const QPointer<BackupSyncCard>& card, std::function<void(BackupSyncCard&)> emit_report);
    // Starts `timer_ms` later on this card's thread, unless the card is gone by then.
    void later(int timer_ms, std::function<void()> action);

    BackupCardServices services_;
    std::function<void()> after_restore_;
    BackupCardTimings timings_;
    SavedInputs saved_schedule_;
};
