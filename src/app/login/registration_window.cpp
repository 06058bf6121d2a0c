#include "app/login/registration_window.h"

#include "app/login/auth_assets.h"
#include "app/login/auth_frame.h"
#include "app/login/auth_input.h"
#include "app/login/auth_split_card.h"
#include "app/login/loading_button.h"
#include "app/login/pressable_label.h"
#include "app/login/reset_key_prompt.h"
#include "auth/account_rules.h"
#include "auth/auth_manager.h"
#include "auth/first_registration.h"
#include "core/isolated_text.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

RegistrationWindow::RegistrationWindow(AuthManager& auth, IdentitySource identity, FileChooser files)
    : QWidget(nullptr), auth_manager(auth), identity_(std::move(identity)), files_(std::move(files))
{
    _setup_ui();
}

void RegistrationWindow::_setup_ui()
{
    const Theme& theme = current_theme;
    apply_auth_window_base(this, create_auth_window_base(QStringLiteral("Register"), 800, 600));
    QVBoxLayout* right_layout = build_auth_split_card(this, {300, 420, 380, 500, QMargins(40, 25, 40, 20)});

    auto* heading = new QLabel(QStringLiteral("Create Super Admin"));
    heading->setAlignment(Qt::AlignCenter);
    QFont heading_font(QStringLiteral("Segoe UI"), 20);
    heading_font.setBold(true);
    heading->setFont(heading_font);
    heading->setObjectName(QStringLiteral("RegistrationHeading"));
    right_layout->addWidget(heading);
    auto* line = new QLabel(QStringLiteral("Set up the administrator account to get started."));
    line->setAlignment(Qt::AlignCenter);
    line->setObjectName(QStringLiteral("RegistrationLine"));
    right_layout->addWidget(line);
    right_layout->addSpacing(10);

    const QString user_icon = auth_icon_path(QStringLiteral("user"));
    const QString lock_icon = auth_icon_path(QStringLiteral("lock"));
    fullname_input = new AuthInput(QStringLiteral("Full Name"), user_icon);
    username_input = new AuthInput(QStringLiteral("Username"), user_icon);
    password_input = new AuthInput(QStringLiteral("Password"), lock_icon, true);
    confirm_input = new AuthInput(QStringLiteral("Confirm Password"), lock_icon, true);
    for (AuthInput* input : {fullname_input, username_input, password_input, confirm_input}) {
        right_layout->addWidget(input);
        right_layout->addSpacing(16);
    }
    right_layout->addSpacing(4);

    create_btn = new LoadingButton(QStringLiteral(" Create Account"), QStringLiteral("rocket"));
    connect(create_btn, &QPushButton::clicked, this, &RegistrationWindow::_handle_register);
    right_layout->addWidget(create_btn);
    right_layout->addSpacing(10);

    auto* links = new QVBoxLayout;
    links->setSpacing(8);
    links->setAlignment(Qt::AlignCenter);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setProperty("look", "auth_divider");
    links->addWidget(divider);
    sign_in_link = new PressableLabel(
        QStringLiteral("<a href=\"#\" style=\"color: %1; text-decoration: none;\">Already have an account? "
                       "<span style=\"color: %2; font-weight: bold;\">Sign In</span></a>")
            .arg(theme.text_secondary, theme.primary));
    connect(sign_in_link, &PressableLabel::pressed, this, &RegistrationWindow::signInRequested);
    links->addWidget(sign_in_link);
    right_layout->addLayout(links);
    right_layout->addStretch();
    right_layout->addLayout(create_auth_footer());

    const QList<AuthInput*> chain = {fullname_input, username_input, password_input, confirm_input};
    for (qsizetype at = 0; at + 1 < chain.size(); ++at) {
        AuthInput* next = chain[at + 1];
        connect(chain[at]->input_field, &QLineEdit::returnPressed, this, [next] { next->input_field->setFocus(); });
    }
    connect(confirm_input->input_field, &QLineEdit::returnPressed, this, &RegistrationWindow::_handle_register);
    fullname_input->input_field->setFocus();
}

void RegistrationWindow::_handle_register()
{
    const QString full_name = fullname_input->text().trimmed();
    const QString username = username_input->text().trimmed();
    const QString password = password_input->text().trimmed();
    const QString confirmation = confirm_input->text().trimmed();
    const auto refuse = [this](const QString& title, const QString& message) { show_warning(this, title, message); };
    if (const std::optional<QString> refusal = first_account_failure(full_name, username, password))
        return refuse(QStringLiteral("Validation"), *refusal);
    if (password != confirmation) return refuse(QStringLiteral("Mismatch"), QStringLiteral("Passwords do not match."));

    // The hash takes a moment on this thread: show the pending button before it starts.
    create_btn->start_loading(QString(""));
    create_btn->repaint();
    FirstRegistration outcome;
    try {
        outcome = auth_manager.register_first_super_admin(full_name, username, password);
    } catch (const std::exception& error) {
        create_btn->stop_loading();
        show_error(
            this, QStringLiteral("Error"),
            QStringLiteral("Registration failed: ") + error_text(error, {{QStringLiteral("username"), username}}));
        return;
    }
    create_btn->stop_loading();
    if (outcome == FirstRegistration::UsernameTaken) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Username '%1' is already taken.").arg(isolated(username)));
        return;
    }
    if (outcome == FirstRegistration::Closed) {
        show_warning(this, QStringLiteral("Registration Closed"),
                     QStringLiteral("An admin account already exists. Please login."));
        emit signInRequested();
        return;
    }

    show_info(
        this, QStringLiteral("Account Created"),
        QStringLiteral("Super Admin '%1' registered successfully!\nYou can now sign in.").arg(isolated(username)));
    bool signed_in = false;
    try {
        signed_in = auth_manager.login(username, password);
    } catch (const std::exception&) {
        signed_in = false;
    }
    if (!signed_in) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Account created but auto-login failed. Please sign in manually."));
        emit registrationSuccess(false);
        return;
    }
    _prompt_save_reset_key(username);
    emit registrationSuccess(true);
}

void RegistrationWindow::_prompt_save_reset_key(const QString& username)
{
    InstallationIdentity identity;
    try {
        identity = identity_();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("The reset key could not be made:\n") + QString::fromUtf8(error.what()));
        return;
    }
    ResetKeyPrompt prompt(this, username,
                          AuthManager::generate_reset_key(identity.machine_id, identity.installation_id),
                          identity.machine_id, files_);
    prompt.exec();
}
