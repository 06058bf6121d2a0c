/*
 * Builds the ribbon's top bar, navigation buttons and hidden classic panels, and keeps them in
 * step with the current page. A page change arrives either from outside through set_active or from
 * a navigation button through _navigate; both go through mark_page, which selects the tab and
 * marks the buttons. Only _navigate then emits page_changed. tab_names is the shared index:
 * position i is the same tab in tab_buttons and in panel_stack. Once a permission filter is
 * applied, each rebuild of the navigation row asks it again.
 */
#include "ui/ribbon/ribbon_toolbar.h"

#include "auth/auth_manager.h"
#include "core/word_case.h"
#include "operations/users/user_account.h"
#include "ui/icons.h"
#include "ui/navigation_access.h"
#include "ui/restyle.h"
#include "ui/ribbon/nav_button.h"
#include "ui/ribbon/ribbon_button.h"
#include "ui/ribbon/ribbon_group.h"
#include "ui/ribbon/ribbon_panel.h"
#include "ui/ribbon/ribbon_tab_button.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// The network pill, its dot and its word in the look of `state`: "checking", "online" or "offline".
void show_net_state(std::initializer_list<QWidget*> parts, const QString& state)
{
    // The property goes on each part, since a style sheet rule tests the property of the widget it
    // selects, not that of its parent.
    for (QWidget* part : parts) restyle(part, "net", state);
}

QFont segoe(int points, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Segoe UI"), points);
    font.setWeight(weight);
    return font;
}

}  // namespace

// The order of the steps matters. The action area comes first because _build_top_bar puts it in
// its row; the accessor needs the finished search box; the classic panels need tab_names from the
// top bar and the buttons from _build_nav_items; the switch to Home needs all of these.
RibbonToolbar::RibbonToolbar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RibbonToolbar"));
    const Theme& theme = ThemeManager::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setFixedHeight(54);

    _action_scroll = new QScrollArea(this);
    _action_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _action_scroll->setFixedHeight(54);
    _action_scroll->setWidgetResizable(true);
    _action_scroll->setFrameShape(QFrame::NoFrame);
    _action_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _action_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _action_scroll->setObjectName(QStringLiteral("RibbonActions"));
    _action_container = new QWidget;
    _action_container->setObjectName(QStringLiteral("ActionBtnContainer"));
    _action_container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _action_container->setFixedHeight(50);
    _action_layout = new QHBoxLayout(_action_container);
    _action_layout->setContentsMargins(0, 0, 0, 2);
    _action_layout->setSpacing(4);
    _action_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The layout sets the container's minimum and maximum size from the actions in it, so a row
    // wider than the view scrolls sideways instead of being squeezed.
    _action_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // The container was made without a parent; the scroll area takes ownership of it here.
    _action_scroll->setWidget(_action_container);

    _top_bar = _build_top_bar(theme);
    layout->addWidget(_top_bar);

    _nav_bar_widget = new QWidget(this);
    // No method here shows this row again. Its buttons are still filtered and marked, and
    // setVisible(true) on one of them does not bring it on screen while the row is hidden.
    _nav_bar_widget->setVisible(false);
    _nav_btn_layout = new QHBoxLayout(_nav_bar_widget);
    layout->addWidget(_nav_bar_widget);

    nav_bar = std::make_unique<NavBarAccessor>(this);
    _build_nav_items();
    _build_hidden_panels();
    _switch_tab(QStringLiteral("Home"));
}

RibbonToolbar::~RibbonToolbar()
{
    // The buttons are children of _nav_bar_widget. Deleting one takes it off its parent, so the
    // QWidget destructor does not delete it a second time.
    for (const auto& [tab, buttons] : _all_nav_buttons) {
        for (const auto& [page_id, button] : buttons) delete button;
    }
}

// Parents the button to _top_bar, which must therefore be set already.
QPushButton* RibbonToolbar::circle_button(const QString& icon, const QString& tooltip, const QString& icon_color)
{
    auto* button = new QPushButton(_top_bar);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(18, 18));
    button->setIcon(get_ribbon_icon(icon, icon_color, 18));
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setObjectName(QStringLiteral("RibbonCircleButton"));
    return button;
}

QWidget* RibbonToolbar::_build_top_bar(const Theme& theme)
{
    // Stored in the member at once, because circle_button reads it during this method; the
    // constructor then assigns the same pointer again from the return value.
    _top_bar = new QWidget(this);
    _top_bar->setObjectName(QStringLiteral("TopBarRow"));
    _top_bar->setFixedHeight(54);
    auto* row = new QHBoxLayout(_top_bar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    const ThemeColors colours = theme_colors(theme);
    const QString icon_color = colours.ribbon_icon;

    btn_back = new QPushButton(QString(), _top_bar);
    btn_back->setObjectName(QStringLiteral("RibbonBack"));
    btn_back->setIcon(load_svg_icon(QStringLiteral("arrow-left"), theme.text_primary, 16));
    btn_back->setIconSize(QSize(16, 16));
    btn_back->setFont(segoe(10, QFont::Medium));
    btn_back->setCursor(Qt::PointingHandCursor);
    btn_back->setFixedSize(40, 40);
    connect(btn_back, &QPushButton::clicked, this, &RibbonToolbar::back_requested);
    // Stays hidden until set_active is given a page other than "dashboard".
    btn_back->hide();
    row->addWidget(btn_back);
    row->addSpacing(6);

    // These names must match the tab names in TAB_NAV_ITEMS and PAGE_TO_TAB exactly, and their
    // order fixes the indexes used for tab_buttons and panel_stack.
    tab_names = {QStringLiteral("Home"), QStringLiteral("Records"), QStringLiteral("Test Management"),
                 QStringLiteral("Billing"), QStringLiteral("Settings")};
    for (const QString& name : tab_names) {
        auto* tab = new RibbonTabButton(name, _top_bar);
        // The name is captured by value, since the loop variable is gone by the time of a click.
        connect(tab, &QPushButton::clicked, this, [this, name] { _switch_tab(name); });
        tab->setVisible(false);
        row->addWidget(tab);
        tab_buttons.push_back(tab);
    }
    row->addSpacing(6);
    // The stretch of 1 gives the action area the width that the other parts leave over.
    row->addWidget(_action_scroll, 1);
    row->addSpacing(16);

    _search_input = new QLineEdit(_top_bar);
    _search_input->setObjectName(QStringLiteral("RibbonSearch"));
    _search_input->setPlaceholderText(QStringLiteral("Search..."));
    _search_input->setFixedHeight(30);
    _search_input->setMinimumWidth(100);
    // A starting value; resizeEvent sets the maximum again from the ribbon's width.
    _search_input->setMaximumWidth(300);
    QPalette search_palette = _search_input->palette();
    search_palette.setColor(QPalette::PlaceholderText, QColor(theme.text_secondary));
    _search_input->setPalette(search_palette);
    _search_icon_lbl = new QLabel(_search_input);
    _search_icon_lbl->setObjectName(QStringLiteral("RibbonSearchIcon"));
    _search_icon_lbl->setPixmap(load_svg_icon(QStringLiteral("search"), theme.text_secondary, 14).pixmap(14, 14));
    _search_icon_lbl->setFixedSize(14, 14);
    // The icon is a child of the box and not in a layout, so it is placed by hand: (30 - 14) / 2 =
    // 8 px from the top centres it in the 30 px box.
    _search_icon_lbl->move(10, 8);
    row->addWidget(_search_input);
    row->addSpacing(6);

    _notif_btn = circle_button(QStringLiteral("notification"), QStringLiteral("Notifications"), icon_color);
    row->addWidget(_notif_btn);
    row->addSpacing(4);
    _contact_btn = circle_button(QStringLiteral("headset"), QStringLiteral("Contact Support"), icon_color);
    // Emits directly without mark_page, so the tab and the marked button stay as they are until
    // set_active is called.
    connect(_contact_btn, &QPushButton::clicked, this, [this] { emit page_changed(QStringLiteral("contact")); });
    row->addWidget(_contact_btn);
    row->addSpacing(4);

    _net_status_widget = new QWidget(_top_bar);
    _net_status_widget->setObjectName(QStringLiteral("RibbonNetPill"));
    _net_status_widget->setFixedHeight(28);
    auto* pill = new QHBoxLayout(_net_status_widget);
    pill->setContentsMargins(10, 0, 10, 0);
    pill->setSpacing(5);
    pill->setAlignment(Qt::AlignCenter);
    _net_dot = new QLabel(_net_status_widget);
    _net_dot->setObjectName(QStringLiteral("RibbonNetDot"));
    _net_dot->setFixedSize(8, 8);
    pill->addWidget(_net_dot);
    _net_label = new QLabel(QStringLiteral("Checking..."), _net_status_widget);
    _net_label->setObjectName(QStringLiteral("RibbonNetWord"));
    _net_label->setFont(segoe(9, QFont::DemiBold));
    pill->addWidget(_net_label);
    // The neutral look holds until the first update_network_status.
    show_net_state({_net_status_widget, _net_dot, _net_label}, QStringLiteral("checking"));
    row->addWidget(_net_status_widget);
    row->addSpacing(8);

    _right_sep = new QFrame(_top_bar);
    _right_sep->setObjectName(QStringLiteral("RibbonSeparator"));
    _right_sep->setFrameShape(QFrame::VLine);
    _right_sep->setFixedSize(1, 24);
    row->addWidget(_right_sep);
    row->addSpacing(6);

    _user_avatar = new QLabel(_top_bar);
    _user_avatar->setObjectName(QStringLiteral("RibbonAvatar"));
    _user_avatar->setFixedSize(30, 30);
    _user_avatar->setAlignment(Qt::AlignCenter);
    _user_avatar->setTextFormat(Qt::PlainText);
    // A generic picture stands here until set_license_info puts the user's initials in its place.
    _user_avatar->setPixmap(get_icon_pixmap(QStringLiteral("users"), theme.text_secondary, 18));
    row->addWidget(_user_avatar);
    row->addSpacing(6);

    auto* name_column = new QVBoxLayout;
    name_column->setContentsMargins(0, 4, 0, 4);
    name_column->setSpacing(0);
    // This name and the role below are placeholders, which set_license_info replaces once a user
    // is signed in.
    _user_name_label = new QLabel(QStringLiteral("User"), _top_bar);
    _user_name_label->setObjectName(QStringLiteral("RibbonUserName"));
    // Names and roles come from the accounts table: shown as typed, never as markup.
    _user_name_label->setTextFormat(Qt::PlainText);
    _user_name_label->setFont(segoe(10, QFont::DemiBold));
    _user_role_label = new QLabel(QStringLiteral("Admin"), _top_bar);
    _user_role_label->setObjectName(QStringLiteral("RibbonUserRole"));
    _user_role_label->setTextFormat(Qt::PlainText);
    _user_role_label->setFont(segoe(8));
    name_column->addWidget(_user_name_label);
    name_column->addWidget(_user_role_label);
    row->addLayout(name_column);
    row->addSpacing(4);

    _profile_arrow = new QPushButton(_top_bar);
    _profile_arrow->setObjectName(QStringLiteral("RibbonProfileArrow"));
    _profile_arrow->setFixedSize(16, 16);
    _profile_arrow->setIcon(load_svg_icon(QStringLiteral("chevron-down"), theme.text_secondary, 12));
    _profile_arrow->setIconSize(QSize(12, 12));
    _profile_arrow->setCursor(Qt::PointingHandCursor);
    // Like the contact button, this announces the page and leaves the marking to set_active.
    connect(_profile_arrow, &QPushButton::clicked, this, [this] { emit page_changed(QStringLiteral("profile")); });
    row->addWidget(_profile_arrow);
    return _top_bar;
}

// Makes two buttons for a page: a NavButton for the navigation row, stored by tab, and a
// RibbonButton for the classic panels, stored in one flat list. Both lists carry the page id, by
// which they are marked and filtered later.
void RibbonToolbar::_build_nav_items()
{
    for (const auto& [tab, items] : TAB_NAV_ITEMS) {
        TabButtons buttons;
        for (const NavItem& item : items) {
            // Made in its row: a button moved into the row was polished again there.
            auto* button = new NavButton(item.label, item.icon_name, item.page_id, _nav_bar_widget);
            button->hide();
            const QString page_id = item.page_id;
            connect(button, &NavButton::clicked, this, [this, page_id] { _navigate(page_id); });
            buttons.emplace_back(page_id, button);
            // A page listed under two tabs would get two navigation buttons but a single classic
            // one.
            const bool known = std::any_of(_ribbon_buttons.begin(), _ribbon_buttons.end(),
                                           [&](const auto& entry) { return entry.first == page_id; });
            // Made without a parent; _build_hidden_panels has to run afterwards to put it in a
            // group, which then owns it.
            if (!known) _ribbon_buttons.emplace_back(page_id, new RibbonButton(item.label, item.icon_name, page_id));
        }
        _all_nav_buttons.emplace_back(tab, std::move(buttons));
    }
}

// Gives each tab a panel holding one group with the classic buttons of its entries. Must follow
// _build_nav_items, since it places the buttons made there.
void RibbonToolbar::_build_hidden_panels()
{
    // The stack has no parent widget; the unique_ptr owns it, and the stack owns the panels added
    // to it.
    panel_stack = std::make_unique<QStackedWidget>();
    panel_stack->setFixedHeight(0);
    panel_stack->hide();
    for (const QString& tab : tab_names) {
        auto* panel = new RibbonPanel;
        const auto entries = std::find_if(TAB_NAV_ITEMS.begin(), TAB_NAV_ITEMS.end(),
                                          [&](const auto& entry) { return entry.first == tab; });
        // A tab without entries still gets an empty panel, so that the panel indexes keep matching
        // tab_names.
        if (entries != TAB_NAV_ITEMS.end()) {
            auto* group = new RibbonGroup(tab);
            for (const NavItem& item : entries->second) {
                // Matched by page id, because the flat list does not record the tab.
                for (const auto& [page_id, button] : _ribbon_buttons) {
                    if (page_id == item.page_id) group->add_button(button);
                }
            }
            panel->add_group(group);
        }
        panel->finalise();
        panel_stack->addWidget(panel);
    }
}

void RibbonToolbar::_update_nav_bar(const QString& tab_name)
{
    // Remembered so that _switch_tab can skip the rebuild when the tab is already in the row.
    _row_tab = tab_name;
    // Taking item 0 moves the rest up, so this runs until the layout is empty. Deleting the item
    // leaves the button itself alive for the next time its tab is shown.
    while (QLayoutItem* item = _nav_btn_layout->takeAt(0)) {
        // Hidden in place: a button taken from its parent is polished again when it comes back.
        if (QWidget* widget = item->widget()) widget->hide();
        delete item;
    }
    for (const auto& [tab, buttons] : _all_nav_buttons) {
        if (tab != tab_name) continue;
        for (const auto& [page_id, button] : buttons) {
            // Before apply_permission_filter has run, every entry counts as accessible; afterwards
            // each one is checked by page id.
            const bool accessible =
                !_filtered || navigation_entry_allowed(_auth_manager, page_id, RIBBON_ALWAYS_VISIBLE);
            if (accessible) {
                _nav_btn_layout->addWidget(button);
                button->setVisible(true);
            } else {
                button->setVisible(false);
            }
        }
    }
}

void RibbonToolbar::_switch_tab(const QString& tab_name)
{
    const qsizetype index = tab_names.indexOf(tab_name);
    // An unknown name gives -1 and changes nothing.
    if (index < 0) return;
    if (panel_stack) panel_stack->setCurrentIndex(static_cast<int>(index));
    for (std::size_t i = 0; i < tab_buttons.size(); ++i) {
        RibbonTabButton* tab = tab_buttons[i];
        tab->blockSignals(true);
        // A click on the tab that is already checked makes Qt uncheck it, so the state is set
        // again for all tabs. Signals are blocked around it so that toggled does not reach
        // listeners for a change made in code.
        tab->setChecked(static_cast<qsizetype>(i) == index);
        tab->blockSignals(false);
    }
    // A page of the tab already in the row leaves the row as it is.
    if (tab_name != _row_tab) _update_nav_bar(tab_name);
}

void RibbonToolbar::switch_to_page_tab(const QString& page_id)
{
    const QString tab = PAGE_TO_TAB.value(page_id);
    // A page without a tab, such as "contact", gives an empty name and leaves the current tab
    // selected.
    if (!tab.isEmpty() && tab_names.contains(tab)) _switch_tab(tab);
}

void RibbonToolbar::mark_page(const QString& page_id)
{
    switch_to_page_tab(page_id);
    // A page without a navigation button leaves none active: "report_templates" selects Settings
    // and clears every mark.
    nav_bar->set_active_nav(page_id);
    for (const auto& [id, button] : _ribbon_buttons) button->set_active(id == page_id);
}

// The way in for page changes made elsewhere: it updates the ribbon without emitting page_changed,
// so a receiver of that signal may call it without starting a loop.
void RibbonToolbar::set_active(const QString& page_id)
{
    mark_page(page_id);
    btn_back->setVisible(page_id != QLatin1String("dashboard"));
}

void RibbonToolbar::_navigate(const QString& page_id)
{
    // Marked before the signal, so that receivers find the ribbon already on the new page. The
    // back button is left to set_active.
    mark_page(page_id);
    emit page_changed(page_id);
}

void RibbonToolbar::apply_permission_filter(AuthManager* auth_manager)
{
    // The pointer is kept and passed on at each later rebuild of the row, so the manager must
    // outlive the ribbon's use of it.
    _auth_manager = auth_manager;
    // No method here turns this off again; a later call just replaces the manager and filters
    // anew.
    _filtered = true;
    for (const auto& [page_id, button] : _ribbon_buttons)
        button->setVisible(navigation_entry_allowed(auth_manager, page_id, RIBBON_ALWAYS_VISIBLE));
    for (RibbonTabButton* tab : tab_buttons) tab->hide();
    const int index = panel_stack ? panel_stack->currentIndex() : 0;
    // Calls _update_nav_bar directly, because _switch_tab would skip the tab already in the row
    // and leave its old entries showing.
    if (index >= 0 && index < tab_names.size()) _update_nav_bar(tab_names.at(index));
}

void RibbonToolbar::set_license_info(AuthManager* auth_manager)
{
    // Without a signed-in user the name, role and avatar stay as they were.
    if (!auth_manager || !auth_manager->get_current_user()) return;
    const UserAccount user = user_account_from_record(*auth_manager->get_current_user());
    // The user name stands in for a missing full name, both on the label and in the initials.
    QString name = user.full_name.isEmpty() ? user.username : user.full_name;
    QString role = user.role.isEmpty() ? QStringLiteral("staff") : user.role;
    _user_name_label->setText(name);
    // replace changes the local copy in place: a role "lab_admin" reaches capitalise_words as "lab
    // admin".
    _user_role_label->setText(capitalise_words(role.replace(QLatin1Char('_'), QLatin1Char(' '))));
    const QString initials = initials_of(name);
    _user_avatar->setPixmap(QPixmap());
    // A QLabel shows either a picture or a text, so the initials take the icon's place; a name
    // that yields none gives "U".
    _user_avatar->setText(initials.isEmpty() ? QStringLiteral("U") : initials);
    // Lets style sheet rules tell an avatar with initials from the generic one.
    restyle(_user_avatar, "signed_in", true);
}

void RibbonToolbar::update_network_status(bool is_online)
{
    const QString state = is_online ? QStringLiteral("online") : QStringLiteral("offline");
    _net_label->setText(is_online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    show_net_state({_net_status_widget, _net_dot, _net_label}, state);
}

// Drops the less important parts as the ribbon narrows. The limits are strict: at exactly 900 px
// the separator and the profile arrow are hidden while the network pill still shows.
void RibbonToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    _net_status_widget->setVisible(w > 700);
    _right_sep->setVisible(w > 900);
    _profile_arrow->setVisible(w > 900);
    _user_name_label->setVisible(w > 1000);
    _user_role_label->setVisible(w > 1000);
    // The search box shrinks in steps, leaving width to the action area: 1500 px allows 300, 1200
    // px allows 220, and 1100 px or less allows 160.
    _search_input->setMaximumWidth(w > 1400 ? 300 : w > 1100 ? 220 : 160);
}
