#include "pages/settings/software_update_card.h"

#include "operations/settings/offered_update.h"
#include "operations/settings/settings_service.h"
#include "pages/settings/backup_text.h"
#include "pages/settings/settings_card_frame.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/widgets/buttons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

const QString kInstallText = QStringLiteral("Download and Install Update");

QHBoxLayout* left_aligned(QWidget* widget)
{
    auto* row = new QHBoxLayout();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

// Hands `report` to the card's thread, where it runs only while the card exists.
void post(const QPointer<SoftwareUpdateCard>& card, std::function<void(SoftwareUpdateCard&)> report)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [card, report = std::move(report)] {
            if (card) report(*card);
        },
        Qt::QueuedConnection);
}

}  // namespace

SoftwareUpdateCard::SoftwareUpdateCard(SettingsService& settings, UpdateSource& updates, std::function<QDateTime()> now)
    : settings_(settings), updates_(updates), now_(std::move(now))
{
    QVBoxLayout* layout = settings_card_layout(this);
    layout->addWidget(create_section_header(QStringLiteral("Software Update"), QStringLiteral("refresh")));
    layout->addWidget(create_divider());

    update_current_version_label = new QLabel(
        QStringLiteral("Current Version: v%1 (Build %2)").arg(updates_.version_name()).arg(updates_.version_code()));
    update_current_version_label->setProperty("look", QStringLiteral("settings_update_version"));
    layout->addWidget(update_current_version_label);
    update_status_label = new QLabel(QStringLiteral("Last checked: Never"));
    update_status_label->setObjectName(QStringLiteral("UpdateStatusLine"));
    layout->addWidget(update_status_label);
    btn_check_update = new PrimaryButton(QStringLiteral("Check for Updates"));
    btn_check_update->setCursor(Qt::PointingHandCursor);
    connect(btn_check_update, &QPushButton::clicked, this, &SoftwareUpdateCard::_on_check_update);
    layout->addLayout(left_aligned(btn_check_update));

    update_info_widget = new QWidget();
    auto* info = new QVBoxLayout(update_info_widget);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(8);
    update_new_version_label = new QLabel();
    update_new_version_label->setProperty("look", QStringLiteral("settings_update_offer"));
    info->addWidget(update_new_version_label);
    update_mandatory_label = new QLabel();
    update_mandatory_label->setProperty("look", QStringLiteral("settings_update_required"));
    update_mandatory_label->hide();
    info->addWidget(update_mandatory_label);
    update_changelog_label = new QLabel();
    update_changelog_label->setWordWrap(true);
    update_changelog_label->setMaximumHeight(120);
    update_changelog_label->setProperty("look", QStringLiteral("settings_update_changelog"));
    info->addWidget(update_changelog_label);
    btn_install_update = new PrimaryButton(kInstallText);
    btn_install_update->setCursor(Qt::PointingHandCursor);
    connect(btn_install_update, &QPushButton::clicked, this, &SoftwareUpdateCard::_on_install_update);
    info->addWidget(btn_install_update);
    update_info_widget->hide();
    layout->addWidget(update_info_widget);

    update_progress = new QProgressBar();
    update_progress->setRange(0, 100);
    update_progress->setProperty("look", QStringLiteral("settings_update_progress"));
    update_progress->hide();
    layout->addWidget(update_progress);
    update_progress_msg = new QLabel();
    update_progress_msg->setProperty("look", QStringLiteral("settings_update_note"));
    update_progress_msg->hide();
    layout->addWidget(update_progress_msg);
    btn_cancel_update = new SecondaryButton(QStringLiteral("Cancel"));
    btn_cancel_update->setCursor(Qt::PointingHandCursor);
    connect(btn_cancel_update, &QPushButton::clicked, this, &SoftwareUpdateCard::_on_cancel_update);
    btn_cancel_update->hide();
    layout->addLayout(left_aligned(btn_cancel_update));
    layout->addStretch();

    auto_check_updates = new QCheckBox(QStringLiteral("Automatically check for updates (every 6 hours)"));
    auto_check_updates->setCursor(Qt::PointingHandCursor);
    auto_check_updates->setProperty("look", QStringLiteral("settings_small_check"));
    try {
        auto_check_updates->setChecked(settings_.auto_update_checks_wanted());
    } catch (const std::exception& error) {
        qWarning("Could not read the update preference: %s", error.what());
    }
    connect(auto_check_updates, &QCheckBox::stateChanged, this, &SoftwareUpdateCard::_save_auto_check_preference);
    layout->addLayout(left_aligned(auto_check_updates));

    connect(this, &SoftwareUpdateCard::sig_update_check_result, this, &SoftwareUpdateCard::_on_update_check_result);
    connect(this, &SoftwareUpdateCard::sig_update_progress, this, &SoftwareUpdateCard::_update_progress_ui);
    connect(this, &SoftwareUpdateCard::sig_update_install_complete, this,
            &SoftwareUpdateCard::_on_update_install_complete);
}

void SoftwareUpdateCard::set_status(const QString& text, const QString& tone)
{
    update_status_label->setText(text);
    show_status_tone(update_status_label, tone);
}

void SoftwareUpdateCard::_save_auto_check_preference(int state)
{
    const bool wanted = state != 0;
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) {
        const QSignalBlocker quiet(auto_check_updates);
        auto_check_updates->setChecked(!wanted);
        return;
    }
    try {
        settings_.store_auto_update_checks(wanted);
    } catch (const std::exception& error) {
        qWarning("Could not store the update preference: %s", error.what());
        return;
    }
    emit auto_check_changed(wanted);
}

void SoftwareUpdateCard::_on_check_update()
{
    btn_check_update->setEnabled(false);
    btn_check_update->setText(QStringLiteral("Checking..."));
    update_info_widget->hide();
    set_status(QStringLiteral("Checking for updates..."), QString());
    const QPointer<SoftwareUpdateCard> card(this);
    UpdateSource* updates = &updates_;
    (void)QtConcurrent::run([card, updates] {
        UpdateCheck result;
        try {
            result = updates->check();
        } catch (const std::exception& error) {
            result = {UpdateCheck::Outcome::Failed, {}, QString::fromUtf8(error.what())};
        }
        post(card, [result](SoftwareUpdateCard& target) { emit target.sig_update_check_result(result); });
    });
}

void SoftwareUpdateCard::_on_update_check_result(const UpdateCheck& result)
{
    btn_check_update->setEnabled(true);
    btn_check_update->setText(QStringLiteral("Check for Updates"));
    show_check(result, now_());
}

void SoftwareUpdateCard::show_check(const UpdateCheck& result, const QDateTime& checked_at)
{
    const QString checked = QStringLiteral("Last checked: ") + settings_date_time_text(checked_at);
    switch (result.outcome) {
    case UpdateCheck::Outcome::NotConfigured:
        update_info_widget->hide();
        return set_status(QStringLiteral("Updates are not configured"), QString());
    case UpdateCheck::Outcome::Failed:
        update_info_widget->hide();
        return set_status(QStringLiteral("Update check failed: ") + result.reason, QStringLiteral("bad"));
    case UpdateCheck::Outcome::UpToDate:
        update_info_widget->hide();
        return set_status(checked + QStringLiteral(" — You're up to date!"), QStringLiteral("good"));
    case UpdateCheck::Outcome::Available: break;
    }
    const OfferedUpdate& update = result.update;
    set_status(checked, QStringLiteral("good"));
    update_new_version_label->setText(QStringLiteral("New Version Available: v")
                                      + update.version_name.value_or(QStringLiteral("Unknown")));
    update_changelog_label->setText(update.changelog.value_or(QStringLiteral("No changelog available.")));
    const bool required = update.mandatory;
    update_mandatory_label->setText(required ? QStringLiteral("This is a REQUIRED update.") : QString());
    update_mandatory_label->setVisible(required);
    btn_install_update->setText(required ? QStringLiteral("Download and Install (Required)") : kInstallText);
    update_info_widget->show();
}

void SoftwareUpdateCard::_on_install_update()
{
    if (!enforce_permission(this, QStringLiteral("settings"), QStringLiteral("update"))) return;
    if (!show_question(this, QStringLiteral("Install Update?"),
                       QStringLiteral("The app will automatically backup your data to Google Drive before "
                                      "installing.\n\nThe application may restart during this process.\n\n"
                                      "Continue with update?"))) {
        return;
    }
    btn_install_update->setEnabled(false);
    btn_install_update->setText(QStringLiteral("Preparing update..."));
    update_progress->setValue(0);
    update_progress->show();
    update_progress_msg->setText(QStringLiteral("Starting update process..."));
    update_progress_msg->show();
    btn_cancel_update->show();
    update_info_widget->hide();
    const QPointer<SoftwareUpdateCard> card(this);
    const bool started = updates_.install(
        [card](double fraction, const QString& message) {
            const int pct = whole_percent(fraction);
            post(card, [pct, message](SoftwareUpdateCard& target) { emit target.sig_update_progress(pct, message); });
        },
        [card](bool success, const QString& message) {
            post(card, [success, message](SoftwareUpdateCard& target) {
                emit target.sig_update_install_complete(success, message);
            });
        });
    if (started) return;
    // The updater no longer holds the update (a later check found none), so nothing will report.
    update_progress->hide();
    update_progress_msg->hide();
    btn_cancel_update->hide();
    btn_install_update->setEnabled(true);
    btn_install_update->setText(kInstallText);
    show_warning(this, QStringLiteral("Update Not Started"),
                 QStringLiteral("The update is no longer available. Please check for updates again."));
}

void SoftwareUpdateCard::_update_progress_ui(int pct, const QString& msg)
{
    update_progress->setValue(pct);
    update_progress_msg->setText(msg);
    static const QList<std::pair<QString, QString>> stages = {
        {QStringLiteral("Backup"), QStringLiteral("Backing up...")},
        {QStringLiteral("Downloading"), QStringLiteral("Downloading...")},
        {QStringLiteral("Installing"), QStringLiteral("Installing...")},
        {QStringLiteral("Verifying"), QStringLiteral("Verifying...")},
    };
    for (const auto& [word, text] : stages) {
        if (msg.contains(word, Qt::CaseSensitive)) {
            btn_install_update->setText(text);
            return;
        }
    }
}

void SoftwareUpdateCard::back_to_offer()
{
    btn_install_update->setEnabled(true);
    btn_install_update->setText(kInstallText);
}

void SoftwareUpdateCard::_on_update_install_complete(bool success, const QString& msg)
{
    btn_cancel_update->hide();
    if (success) {
        update_progress->setValue(100);
        update_progress_msg->setText(QStringLiteral("Update installed! Restarting..."));
        set_status(QStringLiteral("Update installed successfully."), QStringLiteral("good"));
        show_info(this, QStringLiteral("Update Complete"),
                  QStringLiteral("The application will restart now to apply the update."));
        return;
    }
    update_progress->hide();
    update_progress_msg->hide();
    back_to_offer();
    show_error(this, QStringLiteral("Update Failed"), QStringLiteral("Could not complete the update:\n") + msg);
}

void SoftwareUpdateCard::_on_cancel_update()
{
    updates_.cancel();
    btn_cancel_update->hide();
    back_to_offer();
    update_progress_msg->setText(QStringLiteral("Update cancelled."));
    set_status(QStringLiteral("Update cancelled by user."), QString());
}
