#include "pages/settings/backup_sync_card.h"

#include "pages/settings/backup_text.h"
#include "pages/settings/recovery_code_dialog.h"
#include "pages/settings/settings_card_frame.h"
#include "services/backup/backup_service.h"
#include "services/drive/google_drive_service.h"
#include "services/sync/sync_service.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/theme.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <tuple>
#include <utility>
#include <variant>

namespace {

const QString kBackupRunning = QStringLiteral("Backup already in progress.");
const QString kNotConnected = QStringLiteral("Google Drive not connected. Please connect first.");
const QString kNotConfigured = QStringLiteral("Google Drive is not configured in this build.");

const QStringList kFrequencyHints = {
    QStringLiteral("⚡ Continuous: backup runs every minute in the background. Only ONE file is kept per week — "
                   "it is silently updated each time. A fresh file is created every Monday."),
    QStringLiteral("📅 Daily: a new backup file is created once a day."),
    QStringLiteral("📆 Weekly: a new backup file is created once a week."),
    QStringLiteral("🗓 Monthly: a new backup file is created once a month."),
};

QString error_text(const std::exception& error) { return QString::fromUtf8(error.what()); }

QLabel* styled_label(const QString& text, const QString& style)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(style);
    return label;
}

QLabel* block_title(const QString& text)
{
    QLabel* title = styled_label(text, QStringLiteral("color: %1; border: none;").arg(current_theme.text_primary));
    title->setFont(QFont(QStringLiteral("Segoe UI"), 12, QFont::DemiBold));
    return title;
}

QCheckBox* styled_check(const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; border: none;").arg(current_theme.text_primary));
    return box;
}

QString status_style(const QString& colour)
{
    return QStringLiteral("font-size: 14px; font-weight: bold; color: %1; border: none;").arg(colour);
}

}  // namespace

BackupSyncCard::BackupSyncCard(BackupCardServices services, std::function<void()> after_restore,
                               BackupCardTimings timings)
    : services_(std::move(services)), after_restore_(std::move(after_restore)), timings_(timings)
{
    QVBoxLayout* layout = settings_card_layout(this);
    layout->addWidget(create_section_header(QStringLiteral("Backup & Sync"), QStringLiteral("cloud")));
    layout->addWidget(create_divider());
    QLabel* privacy = styled_label(
        QStringLiteral("Privacy: OAuth is handled securely through our server. Your Google Drive tokens are stored "
                       "encrypted locally on your machine — never saved on our server. Backups are encrypted with "
                       "a machine-bound key."),
        QStringLiteral("color: %1; font-size: 12px; padding: 8px 12px; border-radius: 6px; background: %2; "
                       "border: none;")
            .arg(current_theme.text_secondary, current_theme.bg_hover));
    privacy->setWordWrap(true);
    layout->addWidget(privacy);
    add_drive_rows(layout);
    add_schedule_block(layout);
    add_history_block(layout);
    layout->addStretch();

    connect(this, &BackupSyncCard::sig_gdrive_state, this, &BackupSyncCard::_on_gdrive_state);
    connect(this, &BackupSyncCard::sig_gdrive_conn_result, this, &BackupSyncCard::_on_gdrive_connect_result);
    connect(this, &BackupSyncCard::sig_gdrive_email, this,
            [this](const QString& email) { gdrive_email_label->setText(QStringLiteral("(%1)").arg(email)); });
    connect(this, &BackupSyncCard::sig_sync_complete, this, &BackupSyncCard::_on_sync_complete);
    connect(this, &BackupSyncCard::sig_backup_list_fetched, this, &BackupSyncCard::_populate_backup_list);
    connect(this, &BackupSyncCard::sig_backup_list_error, this, &BackupSyncCard::_populate_backup_list_error);
    connect(this, &BackupSyncCard::sig_restore_progress, this, &BackupSyncCard::_update_restore_progress);
    connect(this, &BackupSyncCard::sig_restore_complete, this, &BackupSyncCard::_on_restore_complete);

    QTimer::singleShot(timings_.first_load_ms, this, &BackupSyncCard::_load_backup_sync_state);
    _continuous_poll_timer = new QTimer(this);
    connect(_continuous_poll_timer, &QTimer::timeout, this, &BackupSyncCard::_poll_continuous_status);
    _continuous_poll_timer->start(timings_.last_backup_refresh_ms);
}

void BackupSyncCard::add_drive_rows(QVBoxLayout* layout)
{
    const Theme& theme = current_theme;
    auto* drive_row = new QHBoxLayout();
    gdrive_status_label = styled_label(QStringLiteral("Not Connected"), status_style(theme.text_primary));
    gdrive_email_label =
        styled_label({}, QStringLiteral("font-size: 12px; color: %1; border: none;").arg(theme.text_secondary));
    btn_gdrive_connect = new PrimaryButton(QStringLiteral("Connect Google Drive"));
    btn_gdrive_connect->setCursor(Qt::PointingHandCursor);
    connect(btn_gdrive_connect, &QPushButton::clicked, this, &BackupSyncCard::_on_gdrive_connect);
    btn_gdrive_disconnect = new SecondaryButton(QStringLiteral("Disconnect"));
    btn_gdrive_disconnect->setCursor(Qt::PointingHandCursor);
    connect(btn_gdrive_disconnect, &QPushButton::clicked, this, &BackupSyncCard::_on_gdrive_disconnect);
    btn_gdrive_disconnect->hide();
    drive_row->addWidget(gdrive_status_label);
    drive_row->addWidget(gdrive_email_label);
    drive_row->addStretch();
    drive_row->addWidget(btn_gdrive_connect);
    drive_row->addWidget(btn_gdrive_disconnect);
    layout->addLayout(drive_row);
    layout->addSpacing(10);

    auto* sync_row = new QHBoxLayout();
    btn_sync_now = new PrimaryButton(QStringLiteral("  Sync Now"));
    btn_sync_now->setIcon(load_svg_icon(QStringLiteral("refresh"), QStringLiteral("#ffffff"), 14));
    btn_sync_now->setCursor(Qt::PointingHandCursor);
    btn_sync_now->setEnabled(false);
    connect(btn_sync_now, &QPushButton::clicked, this, &BackupSyncCard::_on_sync_now);
    sync_status_label =
        styled_label({}, QStringLiteral("color: %1; font-size: 12px; border: none;").arg(theme.text_secondary));
    sync_row->addWidget(btn_sync_now);
    sync_row->addWidget(sync_status_label);
    sync_row->addStretch();
    layout->addLayout(sync_row);

    _sync_detail_container = new QWidget();
    _sync_detail_container->hide();
    auto* detail = new QVBoxLayout(_sync_detail_container);
    detail->setContentsMargins(0, 4, 0, 4);
    detail->setSpacing(4);
    backup_progress = new QProgressBar();
    backup_progress->setRange(0, 100);
    backup_progress->setFixedHeight(14);
    backup_progress->setTextVisible(false);
    backup_progress->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; border-radius: 7px; background: %1; }\n"
                       "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, "
                       "stop:1 %3); border-radius: 7px; }")
            .arg(theme.bg_hover, theme.primary, theme.secondary));
    detail->addWidget(backup_progress);
    auto* figures = new QHBoxLayout();
    figures->setContentsMargins(0, 0, 0, 0);
    backup_pct_label = styled_label(
        QStringLiteral("0%"),
        QStringLiteral("color: %1; font-size: 11px; font-weight: 600; border: none;").arg(theme.text_primary));
    backup_speed_label =
        styled_label({}, QStringLiteral("color: %1; font-size: 11px; border: none;").arg(theme.text_secondary));
    figures->addWidget(backup_pct_label);
    figures->addStretch();
    figures->addWidget(backup_speed_label);
    detail->addLayout(figures);
    layout->addWidget(_sync_detail_container);
    layout->addSpacing(10);
}

void BackupSyncCard::add_schedule_block(QVBoxLayout* layout)
{
    const Theme& theme = current_theme;
    layout->addWidget(block_title(QStringLiteral("Scheduled Backup")));
    QFormLayout* form = settings_form(12);
    sync_enabled = styled_check(QStringLiteral("Enable Scheduled Backup"));
    connect(sync_enabled, &QCheckBox::stateChanged, this, &BackupSyncCard::_on_schedule_toggle);
    form->addRow(settings_form_label({}, 180), sync_enabled);
    sync_frequency = new IconComboBox();
    sync_frequency->addItems({QStringLiteral("Continuous (Real-time)"), QStringLiteral("Daily"),
                              QStringLiteral("Weekly"), QStringLiteral("Monthly")});
    sync_frequency->setStyleSheet(popup_combo_style(theme, {QStringLiteral("6px 12px"), 13, 28, 30, false})
                                  + QStringLiteral("QComboBox { min-width: 150px; }"));
    form->addRow(settings_form_label(QStringLiteral("Backup Frequency"), 180), sync_frequency);
    _freq_hint_label = styled_label(
        {}, QStringLiteral("color: %1; font-size: 11px; padding: 4px 8px; border-radius: 4px; background: %2; "
                           "border: none;")
                .arg(theme.text_secondary, theme.bg_hover));
    _freq_hint_label->setWordWrap(true);
    form->addRow(settings_form_label({}, 180), _freq_hint_label);
    connect(sync_frequency, &QComboBox::currentIndexChanged, this, &BackupSyncCard::_on_freq_changed);
    _on_freq_changed(sync_frequency->currentIndex());
    sync_on_close = styled_check(QStringLiteral("Backup when app closes"));
    form->addRow(settings_form_label({}, 180), sync_on_close);
    last_sync_label =
        styled_label(QStringLiteral("Last Backup: Never"),
                     QStringLiteral("color: %1; font-size: 12px; border: none;").arg(theme.text_secondary));
    form->addRow(settings_form_label({}, 180), last_sync_label);
    layout->addLayout(form);
    layout->addLayout(save_section_footer(QStringLiteral("Save Schedule Settings"), btn_save_schedule,
                                          [this] { _on_apply_schedule(); }));
    layout->addSpacing(15);
}

void BackupSyncCard::add_history_block(QVBoxLayout* layout)
{
    const Theme& theme = current_theme;
    layout->addWidget(block_title(QStringLiteral("Backup History (Google Drive)")));
    backup_list = new QListWidget();
    backup_list->setMaximumHeight(200);
    backup_list->setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid %1; border-radius: 8px; background: %2; color: %3; "
                       "padding: 6px; }\n"
                       "QListWidget::item { padding: 8px; border-bottom: 1px solid %1; }\n"
                       "QListWidget::item:selected { background: %4; color: %3; border-radius: 4px; }")
            .arg(theme.border, theme.input_bg, theme.text_primary, theme.bg_hover));
    layout->addWidget(backup_list);
    auto* row = new QHBoxLayout();
    auto button = [&](const QString& text, const QString& icon) {
        auto* made = new SecondaryButton(text);
        if (!icon.isEmpty()) made->setIcon(load_svg_icon(icon, theme.text_primary, 14));
        made->setCursor(Qt::PointingHandCursor);
        row->addWidget(made);
        return made;
    };
    btn_refresh_backups = button(QStringLiteral("  Refresh List"), QStringLiteral("refresh"));
    connect(btn_refresh_backups, &QPushButton::clicked, this, &BackupSyncCard::_on_refresh_backups);
    btn_restore_backup = button(QStringLiteral("  Restore Selected"), QStringLiteral("download"));
    btn_restore_backup->setEnabled(false);
    connect(btn_restore_backup, &QPushButton::clicked, this, &BackupSyncCard::_on_restore_backup);
    btn_restore_other = button(QStringLiteral("From another computer"), {});
    btn_restore_other->setEnabled(false);
    connect(btn_restore_other, &QPushButton::clicked, this, &BackupSyncCard::_on_restore_from_another_computer);
    row->addStretch();
    layout->addLayout(row);
}

QList<QPushButton*> BackupSyncCard::guarded_buttons() const
{
    return {btn_gdrive_connect, btn_gdrive_disconnect, btn_sync_now,
            btn_save_schedule,  btn_restore_backup,    btn_restore_other};
}

void BackupSyncCard::post(const QPointer<BackupSyncCard>& card, std::function<void(BackupSyncCard&)> emit_report)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [card, emit_report = std::move(emit_report)] {
            if (card) emit_report(*card);
        },
        Qt::QueuedConnection);
}

template <typename Work, typename Deliver>
void BackupSyncCard::run_job(Work work, Deliver deliver)
{
    const QPointer<BackupSyncCard> card(this);
    (void)QtConcurrent::run([card, work = std::move(work), deliver = std::move(deliver)]() mutable {
        auto outcome = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [card, deliver = std::move(deliver), outcome = std::move(outcome)] {
                if (card) deliver(*card, outcome);
            },
            Qt::QueuedConnection);
    });
}

void BackupSyncCard::later(int timer_ms, std::function<void()> action)
{
    QTimer::singleShot(timer_ms, this, std::move(action));
}

// --- connection ---

void BackupSyncCard::_load_backup_sync_state()
{
    try {
        show_schedule(services_.scheduler().get_config());
    } catch (const std::exception& error) {
        qWarning("Failed to load backup/sync state: %s", error.what());
    }
    GoogleDriveService* drive = services_.drive();
    if (!drive) return _update_gdrive_ui(false);
    run_job(
        [drive] {
            const bool connected = drive->is_connected();
            return std::make_pair(connected, connected ? drive->get_account_email() : QString());
        },
        [](BackupSyncCard& card, const std::pair<bool, QString>& state) {
            emit card.sig_gdrive_state(state.first, state.second);
        });
}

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
}

void BackupSyncCard::_on_gdrive_state(bool connected, const QString& email)
{
    _update_gdrive_ui(connected);
    if (!email.isEmpty()) gdrive_email_label->setText(QStringLiteral("(%1)").arg(email));
    if (connected) later(timings_.history_delay_ms, [this] { _on_refresh_backups(); });
}

void BackupSyncCard::_update_gdrive_ui(bool connected)
{
    gdrive_status_label->setText(connected ? QStringLiteral("Connected") : QStringLiteral("Not Connected"));
    gdrive_status_label->setStyleSheet(
        status_style(connected ? QStringLiteral("#22c55e") : current_theme.text_secondary));
    if (!connected) gdrive_email_label->clear();
    btn_gdrive_connect->setVisible(!connected);
    btn_gdrive_disconnect->setVisible(connected);
    // A button that waits for Drive says so where the pointer rests on it.
    const QString needs_drive = connected ? QString() : QStringLiteral("Connect Google Drive first.");
    for (QPushButton* drive_button : {btn_sync_now, btn_restore_backup, btn_restore_other}) {
        drive_button->setEnabled(connected);
        drive_button->setToolTip(needs_drive);
    }
}

void BackupSyncCard::_on_gdrive_connect()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    btn_gdrive_connect->setEnabled(false);
    btn_gdrive_connect->setText(QStringLiteral("Connecting..."));
    GoogleDriveService* drive = services_.drive();
    if (!drive) return _on_gdrive_connect_result(false, kNotConfigured);
    BackupService* backup = &services_.backup();
    run_job(
        [drive, backup] {
            try {
                const ServiceResult result = drive->connect();
                // The code is read with the connection so the box can show it at once.
                return std::make_tuple(result.ok, result.text, result.ok ? backup->recovery_code() : QString());
            } catch (const std::exception& error) {
                return std::make_tuple(false, error_text(error), QString());
            }
        },
        [](BackupSyncCard& card, const std::tuple<bool, QString, QString>& outcome) {
            card.setProperty("recovery_code", std::get<2>(outcome));
            emit card.sig_gdrive_conn_result(std::get<0>(outcome), std::get<1>(outcome));
        });
}

void BackupSyncCard::_on_gdrive_connect_result(bool success, const QString& message)
{
    btn_gdrive_connect->setEnabled(true);
    btn_gdrive_connect->setText(QStringLiteral("Connect Google Drive"));
    if (!success) {
        show_error(this, QStringLiteral("Connection Failed"),
                   QStringLiteral("Could not connect to Google Drive:\n") + message);
        return;
    }
    _update_gdrive_ui(true);
    show_info(this, QStringLiteral("Google Drive Connected"),
              QStringLiteral("Your Google Drive has been linked successfully.\n\nCredentials are stored locally on "
                             "your machine only."));
    const QString code = property("recovery_code").toString();
    setProperty("recovery_code", QVariant());
    if (!code.isEmpty()) show_recovery_code(this, code);
    GoogleDriveService* drive = services_.drive();
    if (!drive) return;
    run_job([drive] { return drive->get_account_email(); },
            [](BackupSyncCard& card, const QString& email) {
                if (!email.isEmpty()) emit card.sig_gdrive_email(email);
            });
}

void BackupSyncCard::_on_gdrive_disconnect()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    if (!show_question(this, QStringLiteral("Disconnect Google Drive?"),
                       QStringLiteral("Are you sure you want to disconnect? Scheduled backups will stop uploading "
                                      "to the cloud."))) {
        return;
    }
    if (GoogleDriveService* drive = services_.drive()) drive->disconnect();
    _update_gdrive_ui(false);
    backup_list->clear();
    show_info(this, QStringLiteral("Disconnected"), QStringLiteral("Google Drive has been disconnected."));
}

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
    show_toast(QStringLiteral("Backup schedule saved!"), QStringLiteral("success"));
}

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
