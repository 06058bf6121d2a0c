#pragma once

#include "operations/users/user_account.h"
#include "pages/page_hooks.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AuthManager;
class ModernInput;
class QShowEvent;
class QStackedWidget;
class QVBoxLayout;

// The signed-in user's own account: details, the modules and actions allowed, and the change
// of the own password. Built anew from the signed-in account at every show, so it always opens
// on the details.
class ProfilePage : public QWidget, public RibbonPage, public UnsavedInputPage {
    Q_OBJECT

public:
    // One line of the permissions card: its text and the look (profile_*) it is shown in.
    struct RightsLine {
        QString text;
        const char* look;
    };

    explicit ProfilePage(AuthManager& auth_manager, QWidget* parent = nullptr);

    // Offers no search and no buttons of its own.
    void on_page_shown(NavBarAccessor& nav_bar) override;
    void refresh_data();
    // Whether the password view is shown with an entry typed.
    bool holds_unsaved_input() const override;

    void _change_own_password();
    void _cancel_password();
    // Checks the three entries (trimmed) and the current password against the stored one.
    void _do_change_pwd();

    AuthManager& auth_manager;
    QStackedWidget* stacked = nullptr;
    QWidget* pwd_widget = nullptr;
    ModernInput* _current_pwd = nullptr;
    ModernInput* _new_pwd = nullptr;
    ModernInput* _confirm_pwd = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _clear_layout();
    void _build_ui();
    QWidget* _build_account_card(const std::optional<UserAccount>& user);
    QWidget* _build_permissions_card(const QList<RightsLine>& lines);
    void _build_password_ui();

    QVBoxLayout* _layout;
};
