#pragma once

#include "core/installation_identity.h"
#include "ui/file_chooser.h"

#include <QString>
#include <QWidget>

class AuthInput;
class AuthManager;
class LoadingButton;
class PressableLabel;
class QPushButton;

// The sign-in window: Admin / Staff look toggle, user name, password, " Sign In", the offline
// reset and, while no account exists, the link to the first registration. It never closes or
// hides itself; its owner does that on loginSuccess.
class LoginWindow : public QWidget {
    Q_OBJECT

public:
    // `identity` and `files` serve the password-reset dialog.
    explicit LoginWindow(AuthManager& auth, IdentitySource identity = current_installation_identity,
                         FileChooser files = file_chooser());

    AuthManager& auth_manager;
    // Only the look of the two role buttons follows it; the stored role decides the rights.
    QString selected_role = QStringLiteral("Admin");
    const QString admin_icon_path;
    const QString staff_icon_path;
    QPushButton* btn_admin = nullptr;
    QPushButton* btn_staff = nullptr;
    AuthInput* username_input = nullptr;
    AuthInput* password_input = nullptr;
    LoadingButton* login_btn = nullptr;
    PressableLabel* forgot_btn = nullptr;
    // Null when an account already existed while the window was built.
    PressableLabel* register_link = nullptr;

    void set_role(const QString& role);
    // Checks the fields and, when both are filled, signs in 150 ms later.
    void handle_login();
    void _show_reset_dialog();

signals:
    // A sign-in is being checked; its outcome follows in about 150 ms.
    void loginStarted();
    // Someone signed in: the account manager holds who.
    void loginSuccess();
    void registerRequested();

private:
    void setup_ui();
    void _do_login(const QString& username, const QString& password);
    int count_users();

    IdentitySource identity_;
    FileChooser files_;
};
