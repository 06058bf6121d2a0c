/*
 * Gives the bars named DesignerTopBar and PreviewInfoBar the theme's surface colour and a 1 px
 * line in its border colour underneath.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"

void add_bar_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(
        QStringLiteral("#DesignerTopBar { background: %1; border-bottom: 1px solid %2; }").arg(t.bg_surface, t.border));
    sheet.add(
        QStringLiteral("#PreviewInfoBar { background: %1; border-bottom: 1px solid %2; }").arg(t.bg_surface, t.border));
}
