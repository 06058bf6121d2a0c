#include "app/login/password_reset_dialog.h"

#include "app/login/auth_assets.h"
#include "app/login/auth_input.h"
#include "app/login/auth_secondary_button.h"
#include "app/login/loading_button.h"
#include "app/login/throttle_notice.h"
#include "auth/account_rules.h"
#include "auth/auth_manager.h"
#include "data/json_text.h"
#include "ui/icon_loader.h"
#include "ui/message_box.h"
#include "ui/theme.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace {

constexpr int kResetKeyLength = 16;

QFrame* make_divider()
{
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setProperty("look", "auth_divider");
    return divider;
}

QString read_text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw std::runtime_error(file.errorString().toStdString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) throw std::runtime_error("The file is not UTF-8 text.");
    return text;
}

}  // namespace

PasswordResetDialog::PasswordResetDialog(QWidget* parent, AuthManager& auth_manager, IdentitySource identity,
                                         FileChooser files)
    : QDialog(parent), auth_manager_(auth_manager), identity_(std::move(identity)), files_(std::move(files))
{
    const Theme& theme = current_theme;
    setWindowTitle(QStringLiteral("Reset Password"));
    setMinimumSize(480, 460);
    resize(500, 580);
    setObjectName(QStringLiteral("PasswordReset"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PasswordResetContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->setSpacing(16);

    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(load_svg_icon(QStringLiteral("key"), theme.primary, 40).pixmap(40, 40));
    layout->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Offline Password Reset"));
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("PasswordResetTitle"));
    layout->addWidget(title);
    auto* explanation =
        new QLabel(QStringLiteral("Enter the reset key provided by your administrator, or upload your saved reset-key "
                                  "file, to reset your password."));
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setObjectName(QStringLiteral("PasswordResetExplanation"));
    layout->addWidget(explanation);
    layout->addWidget(make_divider());
    layout->addSpacing(4);

    username_input = new AuthInput(QStringLiteral("Username"), auth_icon_path(QStringLiteral("user")));
    layout->addWidget(username_input);
    auto* key_row = new QHBoxLayout;
    key_row->setSpacing(10);
    reset_key_input = new AuthInput(QStringLiteral("Reset Key"), auth_icon_path(QStringLiteral("key")));
    browse_btn = new AuthSecondaryButton(QStringLiteral(" Browse File"), QStringLiteral("folder"));
    browse_btn->setFixedHeight(44);
    key_row->addWidget(reset_key_input, 1);
    key_row->addWidget(browse_btn);
    layout->addLayout(key_row);
    new_pwd_input = new AuthInput(QStringLiteral("New Password"), auth_icon_path(QStringLiteral("lock")), true);
    layout->addWidget(new_pwd_input);
    confirm_pwd_input = new AuthInput(QStringLiteral("Confirm Password"), auth_icon_path(QStringLiteral("lock")), true);
    layout->addWidget(confirm_pwd_input);
    layout->addSpacing(10);
    layout->addWidget(make_divider());
    layout->addSpacing(6);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancel_btn = new AuthSecondaryButton(QStringLiteral("Cancel"), QStringLiteral("x"));
    cancel_btn->setFixedHeight(42);
    reset_btn = new LoadingButton(QStringLiteral(" Reset Password"), QStringLiteral("key"));
    reset_btn->setFixedHeight(42);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(reset_btn);
    layout->addLayout(buttons);
    layout->addStretch();
    scroll->setWidget(content);

    connect(browse_btn, &QPushButton::clicked, this, &PasswordResetDialog::_browse_file);
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset_btn, &QPushButton::clicked, this, &PasswordResetDialog::_do_reset);
}

void PasswordResetDialog::read_key_file(const QString& path)
{
    const QString text = read_text(path);
    if (path.endsWith(QLatin1String(".json"))) {
        const Json document = json_loads(text);
        if (!document.is_object()) return;
        if (const auto key = document.find("reset_key"); key != document.end()) {
            reset_key_input->input_field->setText(json_to_variant(*key).toString());
        }
        if (const auto name = document.find("username"); name != document.end() && username_input->text().isEmpty()) {
            username_input->input_field->setText(json_to_variant(*name).toString());
        }
        return;
    }
    const QString key = text.trimmed();
    if (key.size() != kResetKeyLength) {
        show_warning(this, QStringLiteral("Invalid File"),
                     QStringLiteral("Could not find a valid reset key in this file."));
        return;
    }
    reset_key_input->input_field->setText(key);
}

void PasswordResetDialog::_browse_file()
{
    const QString path = files_.open_file(this, QStringLiteral("Select Reset Key File"),
                                          QStringLiteral("Reset Key Files (*.json *.txt);;All Files (*)"));
    if (path.isEmpty()) return;
    try {
        read_key_file(path);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to read file:\n") + QString::fromUtf8(error.what()));
    }
}

void PasswordResetDialog::_do_reset()
{
    const QString username = username_input->text().trimmed();
    const QString key = reset_key_input->text().trimmed();
    const QString new_password = new_pwd_input->text().trimmed();
    const QString confirmation = confirm_pwd_input->text().trimmed();
    // The checks of password_reset_failure, with the confirmation this window adds.
    if (const std::optional<QString> missing = missing_entry_failure({username, key, new_password, confirmation})) {
        show_warning(this, QStringLiteral("Validation"), *missing);
        return;
    }
    if (new_password != confirmation) {
        show_warning(this, QStringLiteral("Mismatch"), QStringLiteral("Passwords do not match."));
        return;
    }
    if (const std::optional<QString> too_short = short_password_failure(new_password)) {
        show_warning(this, QStringLiteral("Validation"), *too_short);
        return;
    }
    if (const int wait = auth_manager_.reset_throttle.seconds_to_wait(username); wait > 0) {
        show_throttle_notice(this, wait);
        return;
    }
    bool reset = false;
    reset_btn->start_loading(QString(""));
    reset_btn->repaint();
    try {
        const InstallationIdentity identity = identity_();
        reset = auth_manager_.reset_password_with_key(username, new_password, key, identity.machine_id,
                                                      identity.installation_id);
    } catch (const std::exception& error) {
        reset_btn->stop_loading();
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("The password could not be reset:\n") + QString::fromUtf8(error.what()));
        return;
    }
    reset_btn->stop_loading();
    if (!reset) {
        show_error(this, QStringLiteral("Failed"), QStringLiteral("Invalid reset key or username."));
        return;
    }
    show_info(this, QStringLiteral("Success"), QStringLiteral("Password has been reset. You can now log in."));
    accept();
}
