#pragma once

#include "operations/users/user_account.h"

#include <QWidget>

#include <functional>
#include <optional>

class AuthManager;
class FlatCard;
class ModernInput;
class PrimaryButton;
class QLabel;
class QPushButton;

// Sets a new password for one account without asking for the old one. Enter saves nothing;
// only "Update Password" does.
class PasswordFormWidget : public QWidget {
    Q_OBJECT

public:
    PasswordFormWidget(AuthManager& auth_manager, std::function<void()> on_save, std::function<void()> on_cancel);

    // Names the account in the header and empties both fields.
    void load_user(const UserAccount& user);
    // Both entries are trimmed first, as the sign-in window trims the password it is given.
    void save();
    // Either field holds text.
    bool has_typed_input() const;

    AuthManager& auth_manager;
    std::optional<UserAccount> user;
    FlatCard* card;
    QLabel* header_label;
    ModernInput* pwd;
    ModernInput* conf;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

private:
    std::function<void()> on_save_cb;
    std::function<void()> on_cancel_cb;
};
