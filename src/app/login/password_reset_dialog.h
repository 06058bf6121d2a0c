#pragma once

#include "core/installation_identity.h"
#include "ui/file_chooser.h"

#include <QDialog>

class AuthInput;
class AuthManager;
class AuthSecondaryButton;
class LoadingButton;

// The offline password reset: user name, the installation's reset key (typed or read from the
// reset-key file), the new password twice. It signs nobody in.
class PasswordResetDialog : public QDialog {
    Q_OBJECT

public:
    PasswordResetDialog(QWidget* parent, AuthManager& auth_manager, IdentitySource identity, FileChooser files);

    AuthInput* username_input;
    AuthInput* reset_key_input;
    AuthInput* new_pwd_input;
    AuthInput* confirm_pwd_input;
    AuthSecondaryButton* browse_btn;
    AuthSecondaryButton* cancel_btn;
    LoadingButton* reset_btn;

    void _browse_file();
    void _do_reset();

private:
    // Fills the fields from the chosen file; throws with a description when it cannot be read.
    void read_key_file(const QString& path);

    AuthManager& auth_manager_;
    IdentitySource identity_;
    FileChooser files_;
};
