/*
 * Paints three kinds of card, found by object name, in the theme's surface colour. The flat card
 * and the culture preview also get 8 px corners; the settings card gets the ground alone.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"

void add_card_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(
        QStringLiteral("#FlatCard { background-color: %1; border-radius: 8px; border: none; }").arg(t.bg_surface));
    sheet.add(QStringLiteral(
                  "QFrame#CulturePreview { background: %1; border: 1px solid %2; border-radius: 8px; padding: 8px; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("#settings_card { background: %1; }").arg(t.bg_surface));
}
