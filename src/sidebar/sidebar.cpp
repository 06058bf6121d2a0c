/*
 * Lays out the brand row, the scrolling entries and Logout, and turns clicks into page requests.
 * `buttons` is a flat list of top-level entries and section children alike, `sections` holds the
 * groups, and marking, permission filtering and the collapsed form walk these lists. A click on an
 * entry runs emit_page_change, which opens the section, marks the entry and emits last; set_active
 * does the marking and opening silently. When an entry in `buttons` shows its bubble, hide_bubbles
 * closes those of the others.
 */
#include "sidebar/sidebar.h"

#include "sidebar/expandable_section.h"
#include "sidebar/modern_sidebar_tooltip.h"
#include "sidebar/sidebar_button.h"
#include "sidebar/sidebar_metrics.h"
#include "sidebar/sidebar_toggle_button.h"
#include "ui/app_icon.h"
#include "ui/icons.h"
#include "ui/navigation_access.h"
#include "ui/software_logo.h"
#include "ui/theme.h"

#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// `name` picks the line's margins in the application sheet.
QFrame* separator_line(const char* name)
{
    // Made without a parent; the layout it is added to supplies one and with it the ownership.
    auto* line = new QFrame;
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(1);
    return line;
}

bool section_holds(const ExpandableSection* section, const QString& page_id)
{
    for (QWidget* child : section->children_widgets) {
        // A child that is not a SidebarButton has no page id to compare and is passed over.
        const auto* entry = qobject_cast<SidebarButton*>(child);
        if (entry && entry->page_id == page_id) return true;
    }
    return false;
}

}  // namespace

Sidebar::Sidebar(QWidget* parent, const QList<SidebarItem>& nav_items) : QWidget(parent)
{
    setObjectName(QStringLiteral("Sidebar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(EXPANDED_WIDTH);
    setMinimumHeight(400);

    const Theme& theme = ThemeManager::current();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);

    header_container = new QWidget(this);
    header_container->setFixedHeight(56);
    header_container->setObjectName(QStringLiteral("SidebarHeader"));
    auto* brand_row = new QHBoxLayout(header_container);
    brand_row->setContentsMargins(14, 0, 14, 0);
    brand_row->setSpacing(10);

    toggle_btn = new SidebarToggleButton(header_container);
    toggle_btn->setObjectName(QStringLiteral("SidebarToggle"));
    toggle_btn->setFixedSize(36, 36);
    toggle_btn->setCursor(Qt::PointingHandCursor);
    _favicon_pix = _load_favicon_pixmap(34);
    if (!_favicon_pix.isNull()) {
        QIcon favicon;
        favicon.addPixmap(_favicon_pix, QIcon::Normal, QIcon::Off);
        // The Active mode gets the same picture, so the icon does not change while the pointer is
        // over the button.
        favicon.addPixmap(_favicon_pix, QIcon::Active, QIcon::Off);
        toggle_btn->setIcon(favicon);
        toggle_btn->setIconSize(QSize(34, 34));
    } else {
        toggle_btn->setIcon(get_icon(QStringLiteral("hamburger"), theme.text_secondary));
        toggle_btn->setIconSize(QSize(24, 24));
    }
    connect(toggle_btn, &QPushButton::clicked, this, &Sidebar::toggle_sidebar);
    connect(toggle_btn, &SidebarToggleButton::entered, this, &Sidebar::_toggle_btn_enter);
    connect(toggle_btn, &SidebarToggleButton::left, this, &Sidebar::_toggle_btn_leave);
    connect(toggle_btn, &SidebarToggleButton::pressed_at, this, &Sidebar::_toggle_btn_press);
    brand_row->addWidget(toggle_btn);

    logo_svg = new QLabel(header_container);
    logo_svg->setObjectName(QStringLiteral("SidebarLogo"));
    logo_svg->setFixedHeight(34);
    logo_svg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QPixmap logo = get_software_logo(160, 34, theme.name);
    if (!logo.isNull()) {
        logo_svg->setPixmap(logo);
    } else {
        // The logo could not be made: the product name stands in for it.
        logo_svg->setText(QStringLiteral("Corvun"));
        QFont name_font(QStringLiteral("Segoe UI"), 18);
        name_font.setWeight(QFont::ExtraBold);
        logo_svg->setFont(name_font);
    }
    brand_row->addWidget(logo_svg);
    brand_row->addStretch();
    layout->addWidget(header_container);

    layout->addWidget(separator_line("SidebarRuleTop"));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SidebarScroll"));
    // Its bars carry the rules by name: nothing inside it scrolls.
    scroll->verticalScrollBar()->setObjectName(QStringLiteral("SidebarScrollBar"));
    scroll->horizontalScrollBar()->setObjectName(QStringLiteral("SidebarScrollBar"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* nav_container = new QWidget;
    nav_container->setObjectName(QStringLiteral("SidebarNav"));
    auto* nav_layout = new QVBoxLayout(nav_container);
    nav_layout->setContentsMargins(0, 0, 0, 0);
    nav_layout->setSpacing(2);
    // In place before it is filled: the scroll area polishes what it is given, and every later
    // move of a polished widget to another parent polishes it and all inside it again.
    scroll->setWidget(nav_container);
    // The stretch of 1 gives the list all spare height, which keeps the lower rule and Logout at
    // the bottom.
    layout->addWidget(scroll, 1);

    for (const SidebarItem& item : nav_items) {
        if (!item.is_section) {
            nav_layout->addWidget(add_page_button(item.entry, false));
            continue;
        }
        auto* section = new ExpandableSection(item.entry.label, item.entry.page_id, this);
        sections.emplace_back(item.entry.page_id, section);
        nav_layout->addWidget(section);
        // Children are also registered in `buttons`, right after the entries before them, so they
        // are marked and filtered like top-level entries.
        for (const SidebarEntry& child : item.children) section->add_child(add_page_button(child, true));
    }
    nav_layout->addStretch();
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, scroll] { _bubble_after_scroll(scroll->viewport()); });

    layout->addWidget(separator_line("SidebarRuleBottom"));

    // Logout stays out of `buttons`: it is never marked as the current page, the permission filter
    // does not touch it, and its click emits directly.
    logout_btn = new SidebarButton(QStringLiteral("Logout"), QStringLiteral("logout"), this);
    connect(logout_btn, &QPushButton::clicked, this, [this] { emit page_changed(QStringLiteral("logout")); });
    layout->addWidget(logout_btn);

    // Must come last, because it reaches the logo, every section, every entry and logout_btn,
    // which all have to exist by then.
    _apply_collapsed_state();
}

// The tooltip is created without a parent, so Qt's ownership tree would not delete it; deleting a
// null pointer does nothing.
Sidebar::~Sidebar() { delete _toggle_tooltip.data(); }

SidebarButton* Sidebar::add_page_button(const SidebarEntry& entry, bool is_submenu)
{
    auto* button = new SidebarButton(entry.label, entry.page_id, nullptr, is_submenu);
    button->setObjectName(QStringLiteral("SidebarNavButton"));
    // Copied for the lambda, which outlives the `entry` reference.
    const QString page_id = entry.page_id;
    connect(button, &QPushButton::clicked, this, [this, page_id] { emit_page_change(page_id); });
    // One bubble at a time: an entry that moved under the pointer in a scroll never got the
    // enter event whose leave would hide its bubble.
    connect(button, &SidebarButton::bubble_shown, this, [this, button] { hide_bubbles(button); });
    buttons.emplace_back(page_id, button);
    return button;
}

SidebarButton* Sidebar::button(const QString& page_id) const
{
    // Gives null for an id that no entry carries; logout_btn is not searched.
    for (const auto& [id, entry] : buttons) {
        if (id == page_id) return entry;
    }
    return nullptr;
}

QPixmap Sidebar::_load_favicon_pixmap(int size)
{
    const QString path = application_icon_path();
    if (!QFile::exists(path)) return {};
    const QImage image(path);
    if (image.isNull()) return {};
    const QImage scaled = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap circle(size, size);
    circle.fill(QColor(0, 0, 0, 0));
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(0, 0, size, size);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, scaled);
    // Painting has to end before the return, since the local painter would otherwise still be
    // active on the pixmap when the return value is made.
    painter.end();
    return circle;
}

void Sidebar::hide_bubbles(const SidebarButton* except)
{
    for (const auto& [id, entry] : buttons) {
        if (entry != except) entry->hide_bubble();
    }
}

void Sidebar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hide_bubbles();
}

void Sidebar::mark_current(const QString& page_id)
{
    hide_bubbles();
    for (const auto& [id, entry] : buttons) {
        const bool current = id == page_id;
        // Blocked so that setChecked does not run update_style through `toggled` as well. The
        // state is set on every entry because a click on the current one has just unchecked it:
        // `toggled` comes first, then `clicked` leads here and checks it again. An id without an
        // entry leaves all of them unmarked.
        entry->blockSignals(true);
        entry->setChecked(current);
        entry->update_style(current);
        entry->blockSignals(false);
    }
}

void Sidebar::emit_page_change(const QString& page_id)
{
    for (const auto& [id, section] : sections) {
        if (section_holds(section, page_id)) section->expand();
    }
    mark_current(page_id);
    // Emitted last, so a receiver already finds the section open and the entry marked. If it
    // answers with set_active, nothing is emitted again and no loop arises.
    emit page_changed(page_id);
}

void Sidebar::set_active(const QString& page_id)
{
    mark_current(page_id);
    for (const auto& [id, section] : sections) {
        if (section_holds(section, page_id)) section->expand();
    }
}

void Sidebar::apply_permission_filter(AuthManager* auth_manager)
{
    // Entries come before sections, because the loop over the sections reads the hidden state set
    // here.
    for (const auto& [id, entry] : buttons)
        entry->setVisible(navigation_entry_allowed(auth_manager, id, SIDEBAR_ALWAYS_SHOWN));
    for (const auto& [id, section] : sections) {
        // A header stays when the section's own id is allowed or at least one child entry is; with
        // neither, the header and the container both go.
        bool has_visible_entry = navigation_entry_allowed(auth_manager, id, SIDEBAR_ALWAYS_SHOWN);
        for (QWidget* child : section->children_widgets) {
            // isHidden tells only whether the entry itself was hidden. isVisible would also be
            // false for an allowed entry inside a closed section, and the header would vanish.
            if (qobject_cast<SidebarButton*>(child) && !child->isHidden()) has_visible_entry = true;
        }
        section->header->setVisible(has_visible_entry);
        if (!has_visible_entry) section->children_container->hide();
    }
}

void Sidebar::apply_form(bool collapsed)
{
    logo_svg->setVisible(!collapsed);
    for (const auto& [id, section] : sections) {
        section->header->setVisible(!collapsed);
        // With the headers hidden there is nothing to click a section open with, so each is opened
        // to keep its entries reachable. They stay open when the sidebar widens again.
        if (collapsed) section->expand();
        for (QWidget* child : section->children_widgets) {
            if (auto* entry = qobject_cast<SidebarButton*>(child)) entry->set_collapsed(collapsed);
        }
    }
    for (const auto& [id, entry] : buttons) entry->set_collapsed(collapsed);
    logout_btn->set_collapsed(collapsed);
}

void Sidebar::toggle_sidebar()
{
    is_collapsed = !is_collapsed;
    const int target = is_collapsed ? COLLAPSED_WIDTH : EXPANDED_WIDTH;
    // A finished animation is kept too, so this branch runs on each toggle after the first.
    // Stopping the old one prevents two animations from driving the width together.
    if (anim) {
        anim->stop();
        anim->deleteLater();
    }
    anim = new QPropertyAnimation(this, "fixedWidth", this);
    anim->setDuration(ANIMATION_DURATION);
    // Starts from the present width, not from the other end position, so a toggle in mid-animation
    // turns round without a jump.
    anim->setStartValue(width());
    anim->setEndValue(target);
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    anim->start();
    // The entries take their new form at once, while the width is still moving.
    apply_form(is_collapsed);
}

void Sidebar::_apply_collapsed_state()
{
    is_collapsed = true;
    setFixedWidth(COLLAPSED_WIDTH);
    apply_form(true);
}

void Sidebar::_toggle_btn_enter()
{
    if (_toggle_tooltip) return;
    _toggle_tooltip =
        new ModernSidebarTooltip(is_collapsed ? QStringLiteral("Expand Sidebar") : QStringLiteral("Collapse Sidebar"));
    _toggle_tooltip->show_beside(toggle_btn, 4);
}

void Sidebar::_bubble_after_scroll(const QWidget* viewport)
{
    bool shown = false;
    for (const auto& [page_id, entry] : buttons) {
        // Whether a bubble was up must be noted before hide_bubble clears the pointer; without
        // one, scrolling opens none.
        shown = shown || entry->_custom_tooltip;
        entry->hide_bubble();
    }
    const QPoint pointer = QCursor::pos();
    // An entry scrolled out of view still counts as visible and keeps its full rectangle, so a
    // pointer outside the viewport could otherwise match one that is clipped away.
    if (!shown || !viewport->rect().contains(viewport->mapFromGlobal(pointer))) return;
    for (const auto& [page_id, entry] : buttons) {
        if (entry->isVisible() && entry->rect().contains(entry->mapFromGlobal(pointer))) entry->show_bubble();
    }
}

void Sidebar::_toggle_btn_leave() { ModernSidebarTooltip::dismiss(_toggle_tooltip); }

// The click after this press flips is_collapsed, and a tooltip left open would then name the wrong
// action.
void Sidebar::_toggle_btn_press() { ModernSidebarTooltip::dismiss(_toggle_tooltip); }
