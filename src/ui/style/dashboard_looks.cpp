#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"

void add_dashboard_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // The home page's scroll area and every vertical scroll bar inside it.
    const QString scroll = QStringLiteral("#DashboardScroll");
    sheet.add(QStringLiteral("%1 { background: %2; border: none; }").arg(scroll, t.bg_main));
    sheet.add(QStringLiteral("%1 QScrollBar:vertical { background: %2; width: 12px; border-radius: 6px;"
                             " margin: 4px 2px 4px 2px; border: none; }")
                  .arg(scroll, t.bg_surface));
    sheet.add(
        QStringLiteral(
            "%1 QScrollBar::handle:vertical { background: %2; border-radius: 5px; min-height: 40px; margin: 2px; }")
            .arg(scroll, t.border));
    sheet.add(QStringLiteral("%1 QScrollBar::handle:vertical:hover { background: %2; }").arg(scroll, t.primary));
    sheet.add(QStringLiteral("%1 QScrollBar::add-line:vertical, %1 QScrollBar::sub-line:vertical { height: 0px; }")
                  .arg(scroll));
    sheet.add(QStringLiteral("%1 QScrollBar::add-page:vertical, %1 QScrollBar::sub-page:vertical { background: none; }")
                  .arg(scroll));
}
