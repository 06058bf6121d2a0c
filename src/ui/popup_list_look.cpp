/*
 * Writes a theme's colours into style sheet text for pop-up lists. The sheet and the widget call
 * both go through popup_list_rules, so a change there reaches every list styled here.
 */
#include "ui/popup_list_look.h"

#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QAbstractItemView>

QString popup_list_rules(const QString& selector, const Theme& theme)
{
    // Style sheets read eight hex digits as #AARRGGBB, so the tint is written as rgba().
    const QString tint = color_tint(theme.primary, theme.name == QLatin1String("light") ? 0x18 : 0x25);
    // The selector is the last argument, %5, though it opens each rule.
    return QStringLiteral(
               "%5 { background-color: %1; border: 1px solid %2; border-radius: 4px; padding: 4px; "
               "color: %3; font-size: 13px; outline: none; selection-background-color: %4; selection-color: %3; }"
               "%5::item { padding: 8px 12px; min-height: 32px; border-radius: 4px; }"
               "%5::item:hover, %5::item:selected { background-color: %4; color: %3; }")
        .arg(theme.bg_surface, theme.border, theme.text_primary, tint, selector);
}

QString popup_list_sheet(const Theme& theme) { return popup_list_rules(QStringLiteral("QAbstractItemView"), theme); }

// The colours are fixed in the text now; after a theme change the list needs this call again.
void give_popup_list_look(QAbstractItemView* list) { list->setStyleSheet(popup_list_sheet(current_theme)); }
