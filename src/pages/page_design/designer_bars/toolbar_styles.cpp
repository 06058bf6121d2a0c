/*
 * Returns style sheet text for the controls of a designer's toolbar. Apart from cloud(), the
 * functions read current_theme at each call and put its colours into the string, so a widget
 * styled with one keeps the old colours until it is given a fresh string after a theme change.
 * input() leaves the highlight of the pop-up list to its caller, and popup_hover() builds a colour
 * from the theme's primary one.
 */
#include "pages/page_design/designer_bars/toolbar_styles.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"

namespace toolbar_styles {

// The theme's name picks the ending: "light" gets 18, and a theme of another name gets 25.
QString popup_hover() { return current_theme.primary + (current_theme.name == QLatin1String("light") ? "18" : "25"); }

// The selectors name both combo boxes and push buttons, so a button that opens a menu can look
// like the pickers beside it. The hover rule follows the focus rule and is equally specific, so a
// focused control under the mouse shows the hover background; both use the primary colour for the
// border.
QString input(const QString& hover)
{
    const Theme& t = current_theme;
    // One arg() call fills all the places at once, so text put in for one is not searched for
    // further place markers. The order of the arguments is the numbering: a new colour goes at the
    // end as %9, or the numbers in the text must move too.
    return QStringLiteral(
               "QComboBox, QPushButton { border: 1px solid %1; border-radius: 6px; padding: 4px 12px; "
               "background: %2; color: %3; font-size: 12px; font-family: 'Segoe UI'; min-height: 20px; "
               "max-height: 32px; }"
               "QComboBox:focus, QPushButton:focus { border: 1.5px solid %4; background: %2; }"
               "QComboBox:hover, QPushButton:hover { background: %5; border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none; "
               "width: 24px; background: transparent; }"
               "QComboBox::down-arrow { image: url(%6); width: 14px; height: 14px; margin-right: 4px; }"
               "QComboBox QAbstractItemView { background-color: %7; color: %3; selection-background-color: %8; "
               "selection-color: %3; outline: none; border: 1px solid %1; border-radius: 6px; padding: 4px; }"
               "QComboBox QAbstractItemView::item { padding: 6px 12px; min-height: 26px; border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover, QComboBox QAbstractItemView::item:selected "
               "{ background-color: %8; }")
        .arg(t.border, t.bg_main, t.text_primary, t.primary, t.bg_hover,
             get_svg_data_uri(QStringLiteral("chevron-down"), t.text_secondary), t.bg_surface, hover);
}

// Bare declarations without a selector, to be set on the caption itself. They cannot be joined
// with the rule blocks the other functions return, because a sheet must be all one form or the
// other.
QString caption()
{
    return QStringLiteral(
               "color: %1; font-size: 11px; font-weight: 600; font-family: 'Segoe UI'; "
               "letter-spacing: 0.3px; text-transform: uppercase;")
        .arg(current_theme.text_secondary);
}

QString pathologist_menu()
{
    const Theme& t = current_theme;
    // :selected is the entry under the mouse or reached by keyboard, not a ticked one; a ticked
    // entry shows in the indicator.
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px; }"
               "QMenu::item { padding: 6px 16px; color: %3; }"
               "QMenu::item:selected { background: %4; }"
               "QMenu::indicator { width: 16px; height: 16px; }")
        .arg(t.bg_surface, t.border, t.text_primary, t.primary + QStringLiteral("20"));
}

// The :checked rule stands last and is as specific as :hover, so a checked button keeps its
// checked background under the mouse. It takes effect only on a button made checkable.
QString toggle()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px 10px; "
               "color: %3; font-size: 12px; font-weight: 500; }"
               "QPushButton:hover { background: %4; }"
               "QPushButton:checked { background: %5; border: 1px solid %6; }")
        .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15"), t.primary + QStringLiteral("20"),
             t.primary);
}

QString zoom_button()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid %2; border-radius: 4px; color: %3; }"
               "QPushButton:hover { background: %4; }")
        .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15"));
}

QString outline()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QPushButton { background: transparent; border: 1px solid %1; border-radius: 6px; "
               "padding: 4px 10px; color: %2; font-size: 12px; font-weight: 600; }"
               "QPushButton:hover { background: %3; }")
        .arg(t.border, t.text_primary, t.bg_main);
}

// Fixed colours instead of the theme's, so this button looks the same in every theme and its
// string never needs renewing.
QString cloud()
{
    return QStringLiteral(
        "QPushButton { background: #0ea5e9; border: none; border-radius: 6px; padding: 4px 12px; "
        "color: #FFFFFF; font-size: 12px; font-weight: 600; }"
        "QPushButton:hover { background: #0284c7; }");
}

}  // namespace toolbar_styles
