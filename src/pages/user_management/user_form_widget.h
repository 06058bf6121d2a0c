#pragma once

#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QWidget>

#include <functional>

class AuthManager;
class FlatCard;
class IconComboBox;
class ModernInput;
class PhoneRowWidget;
class PrimaryButton;
class QComboBox;
class QLabel;
class QPushButton;
class SettingsService;

// Creates one account: a staff account with no rights at all (the permission grid grants them)
// or a super administrator with every right. The page shows it after reset_form; a created
// account hands control back through on_save, Close through on_cancel.
class UserFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    UserFormWidget(AuthManager& auth_manager, const SettingsService& settings, std::function<void()> on_save,
                   std::function<void()> on_cancel);

    // Empties the five text fields, selects "staff" and the default dialling code.
    void reset_form();
    // Checks the entries (the first failing check in a "Validation" box) and creates the account.
    void save();
    // The save handler's other name: the same checks and account as Save User.
    void _on_save();
    // A text field holds text or another role than "staff" is chosen.
    bool has_typed_input() const;

    AuthManager& auth_manager;
    FlatCard* card;
    QLabel* header_label;
    ModernInput* username_input;
    ModernInput* password_input;
    ModernInput* fullname_input;
    ModernInput* email_input;
    ModernInput* phone_input;
    PhoneRowWidget* phone_container;
    QComboBox* phone_country_combo;
    IconComboBox* role_combo;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;

protected:
    void _on_nav_end() override { save(); }

private:
    std::function<void()> on_save_cb;
    std::function<void()> on_cancel_cb;
};
