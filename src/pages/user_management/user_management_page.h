#pragma once

#include "operations/users/user_account.h"
#include "pages/page_hooks.h"
#include "ui/widgets/column_def.h"
#include "ui/widgets/list_table_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AuthManager;
class ListTable;
class ModernCard;
class NavBarAccessor;
class PasswordFormWidget;
class PermissionsFormWidget;
class SettingsService;
struct Services;
class UserFormWidget;

// The super administrator's accounts: every account with its role and status, its rights and
// password forms, enabling, disabling and deleting; "New" opens the add-user form. Everything
// goes through the AuthManager, which refuses what the signed-in user may not do; every action
// asks for its right again where it runs. Stack views: 0 the table, then the add-user,
// permission and password forms.
class UserManagementPage : public QWidget, public RibbonPage, public FormStackPage {
    Q_OBJECT

public:
    UserManagementPage(Services& services, AuthManager& auth_manager, QWidget* parent = nullptr);

    static constexpr int kAddView = 1;
    static constexpr int kEditView = 2;
    static constexpr int kPasswordView = 3;
    static const QList<ColumnDef> COLUMNS;

    // With the table showing: the search box ("Search users...", its text kept and applied) and,
    // with the create right, "New"; with a form showing, neither.
    void on_page_shown(NavBarAccessor& nav_bar) override;
    QStackedWidget* form_stack() const override { return stacked; }
    void _close_form() override { show_table(); }
    // The add-user or password form holds typed input.
    bool has_unsaved_edits() const override;
    // A form's Close or Cancel: asks first when the form holds typed input.
    void close_form_asking();

    void show_table();
    void show_table_and_refresh();
    void go_add();
    void go_edit(const UserAccount& user);
    void go_pwd(const UserAccount& user);
    // Shows the rows whose ID, username, full name, e-mail or last login holds the search text.
    void apply_filters();
    // Refills the table from the accounts as stored; a failed read keeps the rows shown.
    void _load_users();
    void _toggle_user(const UserAccount& user);
    void _del_user(const UserAccount& user);

    AuthManager& auth_manager;
    QStackedWidget* stacked;
    ModernCard* card;
    ListTable* table;
    // Null until a form is first opened.
    UserFormWidget* add_form = nullptr;
    PermissionsFormWidget* edit_form = nullptr;
    PasswordFormWidget* pwd_form = nullptr;

private:
    // The add, permissions and password forms, in their stack views 1 to 3.
    void build_forms_once();
    void show_view(int index);
    // The buttons of the account's row.
    RowActions row_buttons(const UserAccount& user, bool may_update, bool may_delete);
    // The navigation bar last given, while its ribbon lives.
    NavBarAccessor* current_nav_bar() const;

    const SettingsService& _settings;
    RowListModel<UserAccount>* _rows;
    NavBarAccessor* _current_nav_bar = nullptr;
    QPointer<QObject> _nav_owner;
};
