/*
 * Builds the full set of rules for one kind of combo box, with the selector, colours and measures
 * supplied by the caller. The optional and disabled parts are prepared first as finished text,
 * then dropped into one large template.
 */
#include "ui/style/popup_combo_rules.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

namespace {

// The hovered and selected items: the primary colour, lighter under the light theme.
QString popup_item_tint(const Theme& theme)
{
    // The name must be exactly "light"; a theme with any other name takes the stronger 0x25 (37
    // against 24).
    return color_tint(theme.primary, theme.name == QLatin1String("light") ? 0x18 : 0x25);
}

}  // namespace

QString popup_combo_rules(const QString& selector, const Theme& theme, const PopupComboLook& look)
{
    const QString tint = popup_item_tint(theme);
    // Its own field colours outrank the sheet's disabled combo: a combo that takes no choice says so.
    const ThemeColors colours = theme_colors(theme);
    const QString disabled = QStringLiteral("%1:disabled { background-color: %2; color: %3; border-color: %4; }")
                                 .arg(selector, colours.disabled_bg, colours.disabled_text, colours.disabled_border);
    QString drop_down = QStringLiteral(
                            "subcontrol-origin: padding; subcontrol-position: center right; border: none; "
                            "width: %1px;")
                            .arg(look.drop_down_width);
    // Stays empty without an own arrow box, so %8 then adds nothing to the result.
    QString arrow;
    if (look.own_arrow_box) {
        drop_down += QStringLiteral(" padding-right: 4px;");
        arrow = QStringLiteral("%1::down-arrow { width: 16px; height: 16px; margin-right: 6px; }").arg(selector);
    }
    // Each arg call fills the lowest numbers still open: four strings take %1 to %4, the font size
    // %5, five strings %6 to %10, the item height %11, and the last pair %12 and %13. Moving a
    // call or renumbering a placeholder shifts all that follow. "padding-right" must come after
    // "padding", which would otherwise reset the 32 px kept for the arrow.
    return QStringLiteral(
               "%12 { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: %3; "
               "padding-right: 32px; color: %4; font-size: %5px; }"
               "%12:hover { border-color: %6; }"
               "%13"
               "%12::drop-down { %7 }"
               "%8"
               "%12 QAbstractItemView { background-color: %9; color: %4; border: 1px solid %2; "
               "border-radius: 4px; padding: 4px; outline: none; selection-background-color: %10; }"
               "%12 QAbstractItemView::item { padding: 8px 12px; min-height: %11px; "
               "border-radius: 4px; }"
               "%12 QAbstractItemView::item:hover { background-color: %10; }"
               "%12 QAbstractItemView::item:selected { background-color: %10; }")
        .arg(theme.input_bg, theme.border, look.padding, theme.text_primary)
        .arg(look.font_px)
        .arg(theme.primary, drop_down, arrow, theme.bg_surface, tint)
        .arg(look.item_min_height)
        .arg(selector, disabled);
}
