#pragma once

#include "core/installation_identity.h"
#include "ui/file_chooser.h"

#include <QWidget>

class AuthInput;
class AuthManager;
class LoadingButton;
class PressableLabel;

// The first run: creates the super administrator while no account exists, signs them in,
// offers the reset-key file and hands the user over. It never closes or hides itself.
class RegistrationWindow : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationWindow(AuthManager& auth, IdentitySource identity = current_installation_identity,
                                FileChooser files = file_chooser());

    AuthManager& auth_manager;
    AuthInput* fullname_input = nullptr;
    AuthInput* username_input = nullptr;
    AuthInput* password_input = nullptr;
    AuthInput* confirm_input = nullptr;
    LoadingButton* create_btn = nullptr;
    PressableLabel* sign_in_link = nullptr;

    void _handle_register();

signals:
    // The account was created; `signed_in` says whether the automatic sign-in went through (the
    // account manager then holds the user).
    void registrationSuccess(bool signed_in);
    void signInRequested();

private:
    void _setup_ui();
    void _prompt_save_reset_key(const QString& username);

    IdentitySource identity_;
    FileChooser files_;
};
