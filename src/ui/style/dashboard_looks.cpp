#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

// The quick actions, the chart cards and the loading overlay in front of them.
void add_dashboard_widget_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.add(QStringLiteral("QLabel#DashboardWelcome { color: %1; padding: 40px; }").arg(t.text_secondary));
    const QString advance = QStringLiteral("QPushButton#DashboardAdvanceButton");
    sheet.add(QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3);"
                             " color: %4; border: none; border-radius: 8px; padding: 0px 12px; }")
                  .arg(advance, d.advance_button.from, d.advance_button.to, ON_ACCENT));
    sheet.add(QStringLiteral("%1:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
                  .arg(advance, d.advance_button_hover.from, d.advance_button_hover.to));
    sheet.add(QStringLiteral("%1:pressed { background: %2; }").arg(advance, d.advance_button_pressed));
    // Everything in the charts' stack shows the page through, but the cards.
    sheet.add(QStringLiteral("#DashboardCharts, #DashboardCharts * { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QChartView#DashboardChartView, QChartView#DashboardChartView * "
                             "{ background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QFrame#ChartCard { background: %1; border-radius: %2px; border: 1px solid %3; }")
                  .arg(t.bg_surface)
                  .arg(t.card_border_radius)
                  .arg(t.border));
    sheet.add(QStringLiteral("QFrame#ChartCard:hover { border: 1px solid %1; }").arg(t.primary));
    sheet.add(QStringLiteral("QLabel#ChartCardTitle { color: %1; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#ChartLoadingAnimation[look=\"animation_missing\"] { color: %1; font-size: 16px; "
                             "font-weight: bold; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QLabel#ChartLoadingCaption { color: %1; margin-top: 10px; }").arg(t.text_secondary));
}

}  // namespace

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

    add_dashboard_widget_looks(sheet, in);
}
