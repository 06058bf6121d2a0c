#include "pages/settings/backup_sync_card.h"

#include "pages/settings/backup_sync_card_parts.h"
#include "pages/settings/settings_card_frame.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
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

#include <utility>

// The card's rows and the plumbing its jobs use; the Drive connection, the backups (manual and
// scheduled) and the history with its restore live in backup_sync_card_drive.cpp,
// backup_sync_card_backups.cpp and backup_sync_card_restore.cpp.

using namespace backup_card;

namespace {

// `look` names the label's rule in the application sheet (settings_backup_*).
QLabel* styled_label(const QString& text, const char* look)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QLatin1String(look));
    return label;
}

QLabel* block_title(const QString& text)
{
    QLabel* title = styled_label(text, "settings_backup_title");
    title->setFont(QFont(QStringLiteral("Segoe UI"), 12, QFont::DemiBold));
    return title;
}

QCheckBox* styled_check(const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setCursor(Qt::PointingHandCursor);
    box->setProperty("look", QStringLiteral("settings_small_check"));
    return box;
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
        "settings_backup_privacy");
    privacy->setWordWrap(true);
    layout->addWidget(privacy);
    server_needed_label = styled_label(
        QStringLiteral("Backups need the Corvun server: set \"base_url\" and \"hmac_secret\" in api_config.json. "
                       "Until then nothing is backed up, on a schedule or when the app closes."),
        "settings_backup_needs_server");
    server_needed_label->setWordWrap(true);
    server_needed_label->hide();
    layout->addWidget(server_needed_label);
    add_drive_rows(layout);
    add_schedule_block(layout);
    add_history_block(layout);
    layout->addStretch();
    saved_schedule_.mark_saved(inputs());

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
    auto* drive_row = new QHBoxLayout();
    // Coloured by the connection's state as it changes.
    gdrive_status_label = new QLabel(QStringLiteral("Not Connected"));
    gdrive_status_label->setObjectName(QStringLiteral("DriveStatusLine"));
    gdrive_email_label = styled_label({}, "settings_backup_note");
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
    gdrive_link_label = styled_label({}, "settings_backup_note");
    gdrive_link_label->setWordWrap(true);
    gdrive_link_label->setTextFormat(Qt::PlainText);
    gdrive_link_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    gdrive_link_label->hide();
    layout->addWidget(gdrive_link_label);
    layout->addSpacing(10);

    auto* sync_row = new QHBoxLayout();
    btn_sync_now = new PrimaryButton(QStringLiteral("  Sync Now"));
    btn_sync_now->setIcon(load_svg_icon(QStringLiteral("refresh"), ON_ACCENT, 14));
    btn_sync_now->setCursor(Qt::PointingHandCursor);
    btn_sync_now->setEnabled(false);
    connect(btn_sync_now, &QPushButton::clicked, this, &BackupSyncCard::_on_sync_now);
    sync_status_label = styled_label({}, "settings_backup_note");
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
    backup_progress->setProperty("look", QStringLiteral("settings_backup_progress"));
    detail->addWidget(backup_progress);
    auto* figures = new QHBoxLayout();
    figures->setContentsMargins(0, 0, 0, 0);
    backup_pct_label = styled_label(QStringLiteral("0%"), "settings_backup_percent");
    backup_speed_label = styled_label({}, "settings_backup_speed");
    figures->addWidget(backup_pct_label);
    figures->addStretch();
    figures->addWidget(backup_speed_label);
    detail->addLayout(figures);
    layout->addWidget(_sync_detail_container);
    layout->addSpacing(10);
}

void BackupSyncCard::add_schedule_block(QVBoxLayout* layout)
{
    layout->addWidget(block_title(QStringLiteral("Scheduled Backup")));
    QFormLayout* form = settings_form(12);
    sync_enabled = styled_check(QStringLiteral("Enable Scheduled Backup"));
    connect(sync_enabled, &QCheckBox::stateChanged, this, &BackupSyncCard::_on_schedule_toggle);
    form->addRow(settings_form_label({}, FormLabelWidth::wide), sync_enabled);
    sync_frequency = new IconComboBox();
    sync_frequency->addItems({QStringLiteral("Continuous (Real-time)"), QStringLiteral("Daily"),
                              QStringLiteral("Weekly"), QStringLiteral("Monthly")});
    sync_frequency->setProperty("look", QStringLiteral("settings_backup_frequency"));
    form->addRow(settings_form_label(QStringLiteral("Backup Frequency"), FormLabelWidth::wide), sync_frequency);
    _freq_hint_label = styled_label({}, "settings_backup_hint");
    _freq_hint_label->setWordWrap(true);
    form->addRow(settings_form_label({}, FormLabelWidth::wide), _freq_hint_label);
    connect(sync_frequency, &QComboBox::currentIndexChanged, this, &BackupSyncCard::_on_freq_changed);
    _on_freq_changed(sync_frequency->currentIndex());
    sync_on_close = styled_check(QStringLiteral("Backup when app closes"));
    form->addRow(settings_form_label({}, FormLabelWidth::wide), sync_on_close);
    last_sync_label = styled_label(QStringLiteral("Last Backup: Never"), "settings_backup_note");
    form->addRow(settings_form_label({}, FormLabelWidth::wide), last_sync_label);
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
    backup_list->setProperty("look", QStringLiteral("settings_backup_list"));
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

QList<QWidget*> BackupSyncCard::inputs() const { return {sync_enabled, sync_frequency, sync_on_close}; }

void BackupSyncCard::post(const QPointer<BackupSyncCard>& card, std::function<void(BackupSyncCard&)> emit_report)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [card, emit_report = std::move(emit_report)] {
            if (card) emit_report(*card);
        },
        Qt::QueuedConnection);
}

void BackupSyncCard::later(int timer_ms, std::function<void()> action)
{
    QTimer::singleShot(timer_ms, this, std::move(action));
}
