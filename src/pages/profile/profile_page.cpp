/*
 * Shows the signed-in user's account details and permissions and lets them change their own
 * password. Each time the page is shown, refresh_data throws the content away and builds it again,
 * so the cards follow the account as it is then. The content is a stack with the cards at index 0
 * and the password form at index 1, and the password handlers switch between the two by these
 * numbers. The widget pointers kept as members belong to the latest build, so they must not be
 * kept elsewhere across a refresh.
 */
#include "pages/profile/profile_page.h"

#include "auth/account_rules.h"
#include "auth/auth_manager.h"
#include "core/utc_stamp.h"
#include "core/word_case.h"
#include "pages/forms/form_look.h"
#include "pages/user_management/account_form_look.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/readable_colours.h"
#include "ui/ribbon/button_gradients.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "ui/widgets/badges.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/inputs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString kNoValue = QStringLiteral("\u2014");

QString shown_value(const QString& text) { return text.isEmpty() ? kNoValue : text; }

// Sign-in times are stored in UTC; the user reads their own clock.
QString last_login_text(const QString& stored)
{
    if (stored.isEmpty()) return kNoValue;
    const QString local = local_date_time_of_stamp(stored);
    // A stored text that yields no local time is shown as it stands, so the user still sees
    // something.
    return local.isEmpty() ? stored : local;
}

// An account without a role is shown as staff. The text is copied because replace() works in
// place: "super_admin" becomes "super admin" and then "Super Admin".
QString role_text(const QString& stored)
{
    return capitalise_words(
        QString(stored.isEmpty() ? ROLE_STAFF : stored).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

// The navigation's green, each stop darkened only as far as the white text needs to read on it.
QString role_badge_background()
{
    const auto [start, end] = _get_button_gradient(QStringLiteral("patients"), current_theme.name);
    const auto under_text = [](const QString& stop) {
        return readable_on(QColor(stop), QColor(ON_ACCENT)).name(QColor::HexRgb).toUpper();
    };
    // The coordinates are fractions of the badge's area, so the gradient runs from the top left to
    // the bottom right corner at whatever size the badge gets.
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2)")
        .arg(under_text(start), under_text(end));
}

// "• Diagnostic Tests: Read, Update"
QString permission_line(const QString& module, const Json& actions)
{
    QStringList names;
    for (const Json& action : actions) {
        // Entries that are not strings are skipped, because get<std::string>() would throw on
        // them: "read", 5, "update" gives "Read, Update".
        if (action.is_string()) names << capitalise_words(QString::fromStdString(action.get<std::string>()));
    }
    return QStringLiteral("\u2022 ") + capitalise_words(QString(module).replace(QLatin1Char('_'), QLatin1Char(' ')))
           + QStringLiteral(": ") + names.join(QStringLiteral(", "));
}

// What the permissions card lists for the signed-in `user`: full access for a super admin, else a
// line per accessible module granted any action, or the note that no module is accessible.
QList<ProfilePage::RightsLine> rights_lines(const Record& user, bool is_admin)
{
    // A super admin's stored permissions are not looked at; one line stands for all of them.
    if (is_admin) return {{QStringLiteral("Full access \u2014 Super Admin"), "profile_full_access"}};
    const PermissionSet perms = PermissionManager::parse_permissions(user);
    const QStringList modules = PermissionManager::get_accessible_modules(user);
    QList<ProfilePage::RightsLine> lines;
    for (const QString& module : modules) {
        const std::string key = module.toStdString();
        // contains() must come first, since at() throws for a missing key. A module whose actions
        // are missing, no array or empty gets no line.
        if (!perms.contains(key) || !perms.at(key).is_array() || perms.at(key).empty()) continue;
        lines.append({permission_line(module, perms.at(key)), "profile_permission"});
    }
    // The note depends on the modules, not on the lines: a user with modules but no granted
    // actions gets an empty list without the note.
    if (modules.isEmpty())
        lines.append({QStringLiteral("No modules assigned. Contact your administrator."), "profile_no_modules"});
    return lines;
}

// `look` names the label's rule in the application sheet (profile_*).
QLabel* styled_label(const QString& text, const char* look)
{
    // Created without a parent; the layout it is added to later gives it one.
    auto* label = new QLabel(text);
    // Set before the label is first shown, because Qt does not apply a property selector again by
    // itself when the property changes later.
    label->setProperty("look", QLatin1String(look));
    return label;
}

}  // namespace

// Leaves the page empty but for its layout. The content comes with the first showEvent, so
// building the page reads no account.
ProfilePage::ProfilePage(AuthManager& auth, QWidget* parent) : QWidget(parent), auth_manager(auth)
{
    setObjectName(QStringLiteral("ProfilePageMain"));
    _layout = new QVBoxLayout(this);
    const int padding = current_theme.spacing_page_padding;
    _layout->setContentsMargins(padding, padding, padding, padding);
    _layout->setSpacing(current_theme.spacing_between_cards);
}

void ProfilePage::on_page_shown(NavBarAccessor& nav_bar)
{
    // Nothing on this page can be searched or added, so the bar's search and action buttons are
    // taken away.
    nav_bar.set_search_visible(false);
    nav_bar.clear_action_buttons();
}

// Coming back to the page therefore starts on the cards with freshly read rights, not on a
// password form left open earlier.
void ProfilePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh_data();
}

void ProfilePage::refresh_data()
{
    _clear_layout();
    _build_ui();
}

// Text counts only while the password form is on show. _cancel_password leaves the fields filled,
// and that leftover text must not be reported as unsaved.
bool ProfilePage::holds_unsaved_input() const
{
    // The null test covers the time before the first build. Once the stack exists and shows
    // pwd_widget, the three fields exist too, as _build_password_ui creates them together.
    if (!stacked || stacked->currentWidget() != pwd_widget) return false;
    return std::ranges::any_of(std::initializer_list<const ModernInput*>{_current_pwd, _new_pwd, _confirm_pwd},
                               [](const ModernInput* entry) { return !entry->text().isEmpty(); });
}

void ProfilePage::_clear_layout()
{
    // takeAt() hands the layout item over to the caller, so it is deleted here; the widget it
    // refers to is a separate object and is released on its own.
    while (QLayoutItem* item = _layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so without hide() the old content could stay
            // visible beside the new.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Expects an empty _layout, so refresh_data clears it first. The stack must exist before
// _build_password_ui runs, which adds its form to it.
void ProfilePage::_build_ui()
{
    // Asking the role first re-reads the signed-in account's rights.
    const bool is_admin = auth_manager.is_super_admin();
    // Taken after the role was asked, so both cards are built from the account as just read again.
    const auto& signed_in = auth_manager.get_current_user();

    stacked = new QStackedWidget;
    stacked->setObjectName(QStringLiteral("ProfileStackedWidget"));
    _layout->addWidget(stacked);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setProperty("look", QStringLiteral("account_scroll"));
    auto* content = new QWidget;
    content->setProperty("look", QStringLiteral("account_clear"));
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(20);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    // With nobody signed in, the account card gets no user and the permissions card no lines; both
    // are still drawn.
    row->addWidget(_build_account_card(signed_in ? std::optional(user_account_from_record(*signed_in)) : std::nullopt));
    row->addWidget(_build_permissions_card(signed_in ? rights_lines(*signed_in, is_admin) : QList<RightsLine>()));
    content_layout->addLayout(row);
    content_layout->addStretch();
    scroll->setWidget(content);
    // Added first and therefore index 0; the password form follows as index 1.
    // _change_own_password and _cancel_password rely on this order.
    stacked->addWidget(scroll);

    _build_password_ui();
}

// Without a user the card keeps its avatar and button but has no detail rows. Empty fields appear
// as a dash, so each row keeps a visible value.
QWidget* ProfilePage::_build_account_card(const std::optional<UserAccount>& user)
{
    const Theme& theme = current_theme;
    auto* card = new ModernCard;
    card->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(12);

    auto* avatar = new QLabel;
    avatar->setPixmap(get_icon_pixmap(QStringLiteral("user-circle"), theme.text_secondary, 50));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setProperty("look", QStringLiteral("profile_avatar"));
    layout->addWidget(avatar, 0, Qt::AlignCenter);

    auto* details = new QFormLayout;
    details->setVerticalSpacing(12);
    details->setHorizontalSpacing(20);
    const auto add_row = [&](const QString& label_text, const QString& value) {
        details->addRow(styled_label(label_text, "profile_field_name"), styled_label(value, "profile_field_value"));
    };
    if (user) {
        add_row(QStringLiteral("Username"), shown_value(user->username));
        add_row(QStringLiteral("Full Name"), shown_value(user->full_name));
        auto* badge = new PillBadge(role_text(user->role), role_badge_background(), ON_ACCENT);
        // A pill round its text, not a bar across the value column.
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        details->addRow(styled_label(QStringLiteral("Role"), "profile_field_name"), badge);
        add_row(QStringLiteral("Email"), shown_value(user->email));
        add_row(QStringLiteral("Phone"), shown_value(user->phone));
        add_row(QStringLiteral("Last Login"), last_login_text(user->last_login));
    }
    layout->addLayout(details);
    layout->addSpacing(12);

    auto* change = new PrimaryButton(QStringLiteral("Change Password"), get_icon(QStringLiteral("lock"), ON_ACCENT));
    change->setFixedHeight(38);
    connect(change, &QPushButton::clicked, this, &ProfilePage::_change_own_password);
    layout->addWidget(change);
    layout->addStretch();
    return card;
}

// The lines arrive with their text and look already chosen by rights_lines, so this function
// decides nothing about rights.
QWidget* ProfilePage::_build_permissions_card(const QList<RightsLine>& lines)
{
    const Theme& theme = current_theme;
    auto* card = new ModernCard;
    card->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* key_icon = new QLabel;
    key_icon->setPixmap(load_svg_icon(QStringLiteral("key"), theme.primary, 20).pixmap(20, 20));
    header->addWidget(key_icon);
    header->addWidget(styled_label(QStringLiteral("Your Permissions"), "profile_card_title"));
    header->addStretch();
    layout->addLayout(header);

    for (const RightsLine& line : lines) layout->addWidget(styled_label(line.text, line.look));
    // The two cards share a row; when the account card is the taller one, the stretch keeps these
    // lines together at the top.
    layout->addStretch();
    return card;
}

void ProfilePage::_build_password_ui()
{
    pwd_widget = new QWidget;
    pwd_widget->setObjectName(QStringLiteral("ProfilePwdWidgetInner"));
    const AccountFormCard frame = add_account_form_card(pwd_widget, QStringLiteral("Change Your Password"), 20);
    // add_account_form_card must have given pwd_widget a QVBoxLayout, because the cast gives null
    // for any other kind of layout. The stretch added to it takes up the space below the card.
    auto* outer = qobject_cast<QVBoxLayout*>(pwd_widget->layout());
    outer->addStretch();

    _current_pwd = new ModernInput(QStringLiteral("Current Password"));
    _new_pwd = new ModernInput(QStringLiteral("New Password"));
    _confirm_pwd = new ModernInput(QStringLiteral("Confirm New Password"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(20);
    const QList<std::pair<QString, ModernInput*>> entries = {{QStringLiteral("Current Password *"), _current_pwd},
                                                             {QStringLiteral("New Password *"), _new_pwd},
                                                             {QStringLiteral("Confirm New Password *"), _confirm_pwd}};
    // The three fields stand side by side in row 0, and the equal stretch shares the extra width
    // evenly among them.
    for (int column = 0; column < entries.size(); ++column) {
        entries.at(column).second->setEchoMode(QLineEdit::Password);
        grid->addWidget(form_labelled(entries.at(column).first, entries.at(column).second), 0, column);
        grid->setColumnStretch(column, 1);
    }
    frame.body->addLayout(grid);

    QPushButton* cancel = form_cancel_button();
    auto* update = new PrimaryButton(QStringLiteral("Update"));
    update->setFixedSize(120, 42);
    frame.body->addLayout(form_button_row(cancel, update));
    connect(cancel, &QPushButton::clicked, this, &ProfilePage::_cancel_password);
    connect(update, &QPushButton::clicked, this, &ProfilePage::_do_change_pwd);
    stacked->addWidget(pwd_widget);
}

// The fields are cleared on opening because closing leaves them filled: neither a cancelled
// attempt nor a completed change reappears.
void ProfilePage::_change_own_password()
{
    _current_pwd->clear();
    _new_pwd->clear();
    _confirm_pwd->clear();
    stacked->setCurrentIndex(1);
}

void ProfilePage::_cancel_password() { stacked->setCurrentIndex(0); }

// Runs the checks on the input alone first and asks for the stored password last. Each failure
// shows its message and returns with the form still open and its fields untouched; only a
// completed change goes back to the cards.
void ProfilePage::_do_change_pwd()
{
    // Blanks at either end do not count as part of a password here, and a field holding only
    // blanks is treated as empty. All three fields are trimmed alike, so the comparison below
    // stays consistent.
    const QString current = _current_pwd->text().trimmed();
    const QString new_password = _new_pwd->text().trimmed();
    const QString confirmation = _confirm_pwd->text().trimmed();
    if (current.isEmpty() || new_password.isEmpty() || confirmation.isEmpty()) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("All fields are required."));
        return;
    }
    if (new_password != confirmation) {
        show_warning(this, QStringLiteral("Mismatch"), QStringLiteral("New passwords do not match."));
        return;
    }
    // password_failure() returns the text to show, or nothing when the new password passes.
    if (const std::optional<QString> short_password = password_failure(new_password)) {
        show_warning(this, QStringLiteral("Validation"), *short_password);
        return;
    }
    // The record is looked up at the press, because the page may have been built some time before;
    // it is dereferenced below, so it must be present.
    const auto& user = auth_manager.get_current_user();
    if (!user) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("No user logged in."));
        return;
    }
    bool changed = false;
    try {
        // Against the stored row, so a second change asks for the password set by the first.
        if (!auth_manager.verify_current_password(current)) {
            show_error(this, QStringLiteral("Error"), QStringLiteral("Current password is incorrect."));
            return;
        }
        // The id comes from the signed-in record and not from any input, so this form changes only
        // the user's own password.
        changed = auth_manager.change_user_password(user_account_from_record(*user).id, new_password);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to update password:\n") + error_text(error));
        return;
    }
    // A failure can arrive in two ways, as an exception handled above or as false here; both must
    // stop before the success toast.
    if (!changed) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to update password."));
        return;
    }
    show_toast(QStringLiteral("Password updated successfully."), QStringLiteral("success"));
    _cancel_password();
}
