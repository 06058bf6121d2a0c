/*
 * Lists the accounts and switches a stack between that table and three forms. View changes go
 * through show_view, which runs on_page_shown again so that the ribbon's search box and New button
 * match what is showing. _load_users reads the accounts into _rows and gives each row its buttons,
 * whose handlers check the right once more before acting. The forms report back through callbacks:
 * a created account or saved rights return to a reloaded table, a changed password or a closed
 * form to the table as it was.
 */
#include "pages/user_management/user_management_page.h"

#include "auth/auth_manager.h"
#include "core/isolated_text.h"
#include "core/utc_stamp.h"
#include "operations/common/services.h"
#include "operations/users/user_account.h"
#include "pages/user_management/account_form_look.h"
#include "pages/user_management/password_form_widget.h"
#include "pages/user_management/permissions_form_widget.h"
#include "pages/user_management/user_form_widget.h"
#include "permissions/guards.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/row_actions.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("user_management");
// Positions counted from 0 in COLUMNS: ID 0, Username 1, Full Name 2, Role 3, Email 4, Status 5.
// Moving a column there means changing these, since the badge cells are attached by number.
constexpr int kRoleColumn = 3;
constexpr int kStatusColumn = 5;

// Stored sign-in times are UTC; the desk reads its own clock.
QString last_login_text(const QString& stored)
{
    // An account with no stored time shows "-"; a stamp that yields no local time is shown as
    // stored rather than left blank.
    if (stored.isEmpty()) return QStringLiteral("-");
    const QString local = local_date_time_of_stamp(stored);
    return local.isEmpty() ? stored : local;
}

QWidget* badge_cell(const QString& text, const BadgeColors& colours)
{
    auto* holder = new QWidget;
    holder->setProperty("look", QStringLiteral("account_badge_cell"));
    auto* layout = new QHBoxLayout(holder);
    // The item's own padding sets the badge off the cell's sides, as it does the text beside it.
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(_pill_badge(text, colours.background, colours.text));
    return holder;
}

QWidget* role_cell(const UserAccount& user)
{
    const ThemeColors colours = theme_colors(current_theme);
    // A legacy "admin" is a super administrator to every check, so it shows as one.
    if (user.super_admin) return badge_cell(QStringLiteral("Super Admin"), colours.user_super_admin);
    return badge_cell(QStringLiteral("Staff"), colours.user_staff);
}

QWidget* status_cell(const UserAccount& user)
{
    const ThemeColors colours = theme_colors(current_theme);
    if (user.active) return badge_cell(QStringLiteral("Active"), colours.user_active);
    return badge_cell(QStringLiteral("Inactive"), colours.user_inactive);
}

// Columns pair with COLUMNS by index and must keep its order. Role and Status have no text here
// because the page puts badge widgets in them; the last column gets its buttons through set_rows.
RowListModel<UserAccount>* account_rows()
{
    const QList<ColumnDef>& defs = UserManagementPage::COLUMNS;
    const auto username = [](const UserAccount&, int role) -> QVariant {
        if (role != Qt::FontRole) return {};
        QFont font(QStringLiteral("Segoe UI"), 10);
        font.setWeight(QFont::DemiBold);
        return font;
    };
    const auto name = [](const UserAccount& user) { return user.username; };
    const auto full_name = [](const UserAccount& user) { return user.full_name; };
    const auto email = [](const UserAccount& user) { return user.email; };
    // Names and addresses end in "…" where the list is narrow; the tip shows them whole.
    return new RowListModel<UserAccount>({
        {defs[0], [](const UserAccount& user) { return QString::number(user.id); }, QString(), true},
        ListColumn<UserAccount>(defs[1], name).with_data(username).with_tool_tip(name),
        ListColumn<UserAccount>(defs[2], full_name).with_tool_tip(full_name),
        {defs[kRoleColumn]},
        ListColumn<UserAccount>(defs[4], email).with_tool_tip(email),
        {defs[kStatusColumn]},
        {defs[6], [](const UserAccount& user) { return last_login_text(user.last_login); }},
        {defs[7]},
    });
}

}  // namespace

// Badges, times and buttons keep their room; names and addresses share the rest.
const QList<ColumnDef> UserManagementPage::COLUMNS = {
    {QStringLiteral("ID"), 60, QStringLiteral("center"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Username"), 150},
    {QStringLiteral("Full Name"), 200, QStringLiteral("left"), ColumnDef::NAME},
    {QStringLiteral("Role"), 170, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Email"), 200},
    {QStringLiteral("Status"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Last Login"), 240, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
    {QStringLiteral("Actions"), 185, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH},
};

UserManagementPage::UserManagementPage(Services& services, AuthManager& auth, QWidget* parent)
    : QWidget(parent), auth_manager(auth), _settings(services.settings)
{
    setObjectName(QStringLiteral("UserManagementPageMain"));
    // Set before the load at the end of the constructor: can_update and can_delete are handed this
    // page, not the AuthManager.
    set_auth_manager(this, &auth_manager);
    set_page_module_id(this, kModule);

    auto* main_layout = new QVBoxLayout(this);
    const int padding = current_theme.spacing_page_padding;
    main_layout->setContentsMargins(padding, padding, padding, padding);
    main_layout->setSpacing(current_theme.spacing_between_cards);

    stacked = new QStackedWidget;
    stacked->setObjectName(QStringLiteral("UserMgmtStackedWidget"));
    auto* table_view = new QWidget;
    table_view->setObjectName(QStringLiteral("UserManagementTableView"));
    auto* table_layout = new QVBoxLayout(table_view);
    table_layout->setContentsMargins(0, 0, 0, 0);
    table_layout->setSpacing(16);
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    _rows = account_rows();
    table = new ListTable(_rows);
    table->set_cell_widgets(kRoleColumn, [this](int row) { return role_cell(_rows->row(row)); });
    table->set_cell_widgets(kStatusColumn, [this](int row) { return status_cell(_rows->row(row)); });
    // Eight columns do not fit beside a small screen's sidebar; each stays reachable, its header whole.
    table->keep_headers_whole();
    card_layout->addWidget(table);
    table_layout->addWidget(card);
    // First in the stack, hence index 0, which show_table and on_page_shown count on.
    stacked->addWidget(table_view);
    main_layout->addWidget(stacked);

    _load_users();
}

// The ribbon is held by a QPointer that turns null when it is destroyed, while _current_nav_bar is
// a plain pointer that could then dangle. Read the bar through this method, not the field.
NavBarAccessor* UserManagementPage::current_nav_bar() const { return _nav_owner ? _current_nav_bar : nullptr; }

void UserManagementPage::on_page_shown(NavBarAccessor& nav_bar)
{
    _current_nav_bar = &nav_bar;
    _nav_owner = nav_bar._ribbon;
    if (stacked->currentIndex() != 0) {
        nav_bar.set_search_visible(false);
        nav_bar.clear_action_buttons();
        return;
    }
    nav_bar.set_search_visible(true);
    nav_bar.set_search_placeholder(QStringLiteral("Search users..."));
    nav_bar.set_search_filter(this, [this](const QString&) { apply_filters(); });
    // Cleared first because this runs again on each change of view and would otherwise add another
    // New button.
    nav_bar.clear_action_buttons();
    if (can_create(this, kModule)) {
        auto* new_button =
            new PrimaryButton(QStringLiteral("New"), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 16));
        new_button->setFixedSize(90, 36);
        connect(new_button, &QPushButton::clicked, this, &UserManagementPage::go_add);
        nav_bar.add_action_button(new_button);
    }
    // The box may hold another page's text: the rows follow what it shows.
    apply_filters();
}

void UserManagementPage::show_view(int index)
{
    // The index is set first because on_page_shown reads it to decide whether the search box and
    // New belong in the bar.
    stacked->setCurrentIndex(index);
    if (NavBarAccessor* nav_bar = current_nav_bar()) on_page_shown(*nav_bar);
}

void UserManagementPage::show_table() { show_view(0); }

bool UserManagementPage::has_unsaved_edits() const
{
    // Until the forms are built both pointers are null while the stack shows the table, so neither
    // comparison matches. The permission form has no test here and falls through to false.
    if (stacked->currentWidget() == add_form) return add_form->has_typed_input();
    if (stacked->currentWidget() == pwd_form) return pwd_form->has_typed_input();
    return false;
}

void UserManagementPage::close_form_asking()
{
    // The question is asked only with typed input; declining it leaves the form and its entries in
    // place. Closing stores nothing, so the table is not reloaded.
    if (has_unsaved_edits() && !confirm_discarding_input(this)) return;
    show_table();
}

void UserManagementPage::show_table_and_refresh()
{
    show_table();
    _load_users();
}

void UserManagementPage::build_forms_once()
{
    // Built when one is first opened: the page opens on its list.
    if (add_form) return;
    add_form = new UserFormWidget(
        auth_manager, _settings, [this] { show_table_and_refresh(); }, [this] { close_form_asking(); });
    edit_form = new PermissionsFormWidget(
        auth_manager, [this] { show_table_and_refresh(); }, [this] { close_form_asking(); });
    // No column depends on the password, so its save returns without a reload.
    pwd_form = new PasswordFormWidget(
        auth_manager, [this] { show_table(); }, [this] { close_form_asking(); });
    // The order gives the stack indices 1, 2 and 3 and must match kAddView, kEditView and
    // kPasswordView; the table already holds 0. A set add_form stands for all three forms, so they
    // are created together.
    stacked->addWidget(add_form);
    stacked->addWidget(edit_form);
    stacked->addWidget(pwd_form);
}

void UserManagementPage::go_add()
{
    if (!enforce_permission(this, kModule, QStringLiteral("create"))) return;
    build_forms_once();
    // The form is reused, so the last account's entries, the password among them, are cleared
    // before it is shown.
    add_form->reset_form();
    show_view(kAddView);
}

void UserManagementPage::go_edit(const UserAccount& user)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    build_forms_once();
    edit_form->load_user(user);
    show_view(kEditView);
}

void UserManagementPage::go_pwd(const UserAccount& user)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    build_forms_once();
    pwd_form->load_user(user);
    show_view(kPasswordView);
}

void UserManagementPage::apply_filters()
{
    const NavBarAccessor* nav_bar = current_nav_bar();
    if (!nav_bar) return;
    // Lower case and trimmed: " ANNA " becomes "anna", and a box with blanks alone gives an empty
    // needle.
    table->filter()->set_needle(without_isolates(nav_bar->search_input->text()).toLower().trimmed());
}

void UserManagementPage::_load_users()
{
    // Fetch and conversion both fill this local list first; an exception in either returns before
    // _rows is touched.
    QList<UserAccount> users;
    try {
        users = user_accounts_from_records(auth_manager.get_all_users());
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to load users:\n") + error_text(error));
        return;
    }
    // Asked once per load and copied into the lambda, so a list of 100 accounts needs two checks,
    // not 200.
    const bool may_update = can_update(this, kModule);
    const bool may_delete = can_delete(this, kModule);
    _rows->set_rows(users, [this, may_update, may_delete](const UserAccount& user) {
        return row_buttons(user, may_update, may_delete);
    });
    _rows->show_more(static_cast<int>(users.size()));
    apply_filters();
}

RowActions UserManagementPage::row_buttons(const UserAccount& user, bool may_update, bool may_delete)
{
    const ThemeColors colours = theme_colors(current_theme);
    const auto& signed_in = auth_manager.get_current_user();
    // Keeps users from getting buttons to disable or delete the account they are signed in with.
    // With id 7 signed in and both rights held, row 7 gets Permissions and Password, while row 8
    // also gets Disable or Enable, and Delete. With nobody signed in it is false for each row.
    const bool another_account = signed_in && user_account_from_record(*signed_in).id != user.id;
    RowActions actions;
    if (may_update) {
        // The account is captured by value because the button is clicked after the reference
        // `user` has gone out of scope.
        actions.add_custom_button(
            QStringLiteral("Permissions"), [this, user] { go_edit(user); }, colours.user_action_permissions,
            QStringLiteral("settings"));
        actions.add_custom_button(
            QStringLiteral("Password"), [this, user] { go_pwd(user); }, colours.user_action_password,
            QStringLiteral("key"));
    }
    if (another_account && may_update) {
        // Both buttons run the same toggle, which is given just the id; the label reflects the
        // state as last loaded.
        if (user.active) {
            actions.add_custom_button(
                QStringLiteral("Disable"), [this, user] { _toggle_user(user); }, colours.user_action_disable,
                QStringLiteral("ban"));
        } else {
            actions.add_custom_button(
                QStringLiteral("Enable"), [this, user] { _toggle_user(user); }, colours.user_action_enable,
                QStringLiteral("check"));
        }
    }
    if (another_account && may_delete) actions.add_delete_button([this, user] { _del_user(user); });
    return actions;
}

void UserManagementPage::_toggle_user(const UserAccount& user)
{
    if (!enforce_permission(this, kModule, QStringLiteral("update"))) return;
    if (!show_question(this, QStringLiteral("Confirm"), QStringLiteral("Toggle active state?"))) return;
    bool toggled = false;
    try {
        toggled = auth_manager.toggle_user_active(user.id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to change the account:\n") + error_text(error));
        return;
    }
    // A plain false, without an exception, also counts as failure; both kinds return before the
    // reload.
    if (!toggled) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed."));
        return;
    }
    // The reload brings the new badge and button label. `user` may belong to a button this
    // replaces, so it is not used afterwards.
    _load_users();
}

// Same sequence as _toggle_user, but under the delete right, which is asked for separately from
// the update right.
void UserManagementPage::_del_user(const UserAccount& user)
{
    if (!enforce_permission(this, kModule, QStringLiteral("delete"))) return;
    if (!show_question(this, QStringLiteral("Confirm"), QStringLiteral("Delete user permanently?"))) return;
    bool deleted = false;
    try {
        deleted = auth_manager.delete_user(user.id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete user:\n") + error_text(error));
        return;
    }
    if (!deleted) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed."));
        return;
    }
    // The row disappears through the reload; nothing is removed from _rows by hand.
    _load_users();
}
