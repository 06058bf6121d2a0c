/*
 * Draws one navigation entry in two forms, wide with a label or narrow with only an icon, each
 * with a plain and a checked look. _compute_styles prepares both style sheets for the present form
 * and theme, fetch_icons both icons, and update_style applies the pair that fits the checked
 * state. In the narrow form a tooltip bubble takes the label's place, following enter, leave and
 * press events.
 */
#include "sidebar/sidebar_button.h"

#include "sidebar/modern_sidebar_tooltip.h"
#include "sidebar/sidebar_metrics.h"
#include "ui/hex_rgb.h"
#include "ui/icons.h"
#include "ui/shown_as_written.h"
#include "ui/style_sheet_change.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QWidget>

namespace {

constexpr int kIconSize = 20;

// Only the drawn label passes through here; button_text stays unaltered and is what the bubble
// gets.
QString displayed_text(const QString& text) { return QStringLiteral("  ") + shown_as_written(text); }

}  // namespace

SidebarButton::SidebarButton(const QString& text, const QString& page_id_, QWidget* parent, bool is_submenu_)
    : QPushButton(parent), button_text(text), page_id(page_id_), is_submenu(is_submenu_), icon_name(page_id_)
{
    setCheckable(true);
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
    const Theme& theme = ThemeManager::current();
    fetch_icons(theme);
    setIcon(_inactive_icon);
    setIconSize(QSize(kIconSize, kIconSize));
    setText(displayed_text(button_text));
    _compute_styles(theme);
    setStyleSheet(base_style);
    connect(this, &QPushButton::toggled, this, &SidebarButton::update_style);
}

// The bubble is created without a parent, so no other widget would delete it.
SidebarButton::~SidebarButton() { delete _custom_tooltip.data(); }

void SidebarButton::fetch_icons(const Theme& theme)
{
    _inactive_icon = get_icon(icon_name, theme.text_secondary, kIconSize);
    _active_icon = get_icon(icon_name, theme.primary, kIconSize);
}

void SidebarButton::_compute_styles(const Theme& theme)
{
    const bool light = theme.name == QLatin1String("light");
    const QString hover_bg = theme_colors(theme).sidebar_button_hover;
    // Only the theme named "light" gets the fainter 0.08 tint; every other theme gets 0.15.
    const QString active_bg = QStringLiteral("rgba(%1, %2)").arg(hex_to_rgb(theme.primary), light ? "0.08" : "0.15");
    const QString& active_border = theme.primary;

    if (is_collapsed) {
        // One template serves both looks: %1 is empty for the plain sheet and holds the left
        // border for the checked one.
        const QString sheet = QStringLiteral(
            "QPushButton { text-align: center; padding: 0px; border: none;%1 border-radius: 10px; color: %2;"
            " background-color: %3; margin: 3px 6px; qproperty-iconSize: 20px 20px; }"
            " QPushButton:hover { color: %4; background-color: %5; }");
        base_style = sheet.arg(QString(), theme.text_secondary, QStringLiteral("transparent"), theme.primary, hover_bg);
        checked_style = sheet.arg(QStringLiteral(" border-left: 3px solid %1;").arg(active_border), theme.primary,
                                  active_bg, theme.primary, active_bg);
        return;
    }
    const int left_padding = is_submenu ? 52 : 46;
    const QString font_size = is_submenu ? QStringLiteral("13px") : QStringLiteral("13.5px");
    const QString font_weight = is_submenu ? QStringLiteral("400") : QStringLiteral("500");
    base_style =
        QStringLiteral(
            "QPushButton { text-align: left; padding-left: %1px; padding-right: 12px; border: none;"
            " border-radius: 10px; font-size: %2; font-weight: %3; color: %4; background-color: transparent;"
            " margin: 2px 12px; }"
            " QPushButton:hover { color: %5; background-color: %6; }")
            .arg(QString::number(left_padding), font_size, font_weight, theme.text_secondary, theme.primary, hover_bg);
    // The 3 px border takes its room from the padding, so the label does not shift when checked:
    // 49 + 3 = 52 for a submenu entry, 43 + 3 = 46 otherwise. Hover repeats %3 and %4, so a
    // checked entry looks the same under the pointer.
    checked_style = QStringLiteral(
                        "QPushButton { text-align: left; padding-left: %1px; padding-right: 12px; border: none;"
                        " border-left: 3px solid %2; border-radius: 10px; font-weight: 600; color: %3;"
                        " background-color: %4; margin: 2px 12px; }"
                        " QPushButton:hover { color: %3; background-color: %4; }")
                        .arg(QString::number(left_padding - 3), active_border, theme.primary, active_bg);
}

void SidebarButton::update_style(bool is_checked)
{
    // Every page switch marks every entry; a new icon would lay the sidebar out again.
    change_style_sheet(this, is_checked ? checked_style : base_style);
    const QIcon& wanted = is_checked ? _active_icon : _inactive_icon;
    // Copies of one QIcon share a cache key, so an unchanged state skips setIcon.
    if (icon().cacheKey() != wanted.cacheKey()) setIcon(wanted);
}

void SidebarButton::set_collapsed(bool collapsed)
{
    // Set first, since _compute_styles picks the sheets by this flag; update_style comes last to
    // apply the new sheets and icons.
    is_collapsed = collapsed;
    const Theme& theme = ThemeManager::current();
    fetch_icons(theme);
    if (collapsed) {
        setText(QString());
        setFixedWidth(COLLAPSED_WIDTH - 12);
    } else {
        setText(displayed_text(button_text));
        // setFixedWidth pinned both limits, so both are released; a leftover maximum would keep
        // the entry narrow in the wide sidebar.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    _compute_styles(theme);
    update_style(isChecked());
}

void SidebarButton::show_bubble()
{
    // The wide form already shows its label, so no bubble is needed.
    if (!is_collapsed) return;
    if (!_custom_tooltip) _custom_tooltip = new ModernSidebarTooltip(button_text);
    // The window has a transparent margin and its arrow tip is drawn at x = 10, so an offset of -4
    // puts the tip 6 px right of the entry.
    _custom_tooltip->show_beside(this, -4);
    emit bubble_shown();
}

void SidebarButton::hide_bubble() { ModernSidebarTooltip::dismiss(_custom_tooltip); }

void SidebarButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    show_bubble();
}

void SidebarButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    hide_bubble();
}

void SidebarButton::mousePressEvent(QMouseEvent* event)
{
    // Gone at the press, before the click on release can switch the page.
    hide_bubble();
    QPushButton::mousePressEvent(event);
}
