#include "pages/settings/backup_sync_card.h"

#include "pages/settings/backup_sync_card_parts.h"
#include "pages/settings/recovery_code_dialog.h"
#include "pages/settings/settings_card_frame.h"
#include "services/backup/backup_service.h"
#include "services/drive/google_drive_service.h"
#include "services/sync/sync_service.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <tuple>
#include <utility>

using namespace backup_card;

void BackupSyncCard::_load_backup_sync_state()
{
    try {
        show_schedule(services_.scheduler().get_config());
    } catch (const std::exception& error) {
        settings_log().warning(QStringLiteral("Failed to load backup/sync state: ") + error_text(error));
    }
    GoogleDriveService* drive = services_.drive();
    if (!drive) {
        show_without_server();
        return _update_gdrive_ui(false);
    }
    run_job(
        [drive] {
            const bool connected = drive->is_connected();
            return std::make_pair(connected, connected ? drive->get_account_email() : QString());
        },
        [](BackupSyncCard& card, const std::pair<bool, QString>& state) {
            emit card.sig_gdrive_state(state.first, state.second);
        });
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
    show_status_tone(gdrive_status_label, connected ? QStringLiteral("good") : QStringLiteral("muted"));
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
    const QPointer<BackupSyncCard> self(this);
    const auto show_link = [self](const QUrl& page) {
        post(self, [page](BackupSyncCard& target) {
            target.gdrive_link_label->setText(
                QStringLiteral("No browser could be opened. Open this link in a browser to connect Google Drive:\n")
                + page.toString(QUrl::FullyEncoded));
            target.gdrive_link_label->show();
        });
    };
    run_job(
        [drive, backup, show_link] {
            try {
                const ServiceResult result = drive->connect(show_link);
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
    gdrive_link_label->hide();
    gdrive_link_label->clear();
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
