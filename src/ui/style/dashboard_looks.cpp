/*
 * Builds the style text of the home page and of the doctors' hierarchy window. add_dashboard_looks
 * appends to the caller's sheet and passes that sheet on to add_dashboard_widget_looks, while
 * dashboard_charts_sheet and doctor_hierarchy_sheet return text of their own, made from the theme
 * alone. The two kinds complement each other: the shared sheet paints the hierarchy window and
 * clears the chart containers, and the returned text styles what lies inside them.
 */
#include "ui/style/area_sheets.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QColor>

namespace {

// The quick actions, the chart cards and the loading overlay in front of them.
void add_dashboard_widget_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.add(QStringLiteral("QLabel#DashboardWelcome { color: %1; padding: 40px; }").arg(t.text_secondary));
    // The selector is held once and goes in as %1, so the base, hover and pressed rules keep
    // naming the same button if it is renamed.
    const QString advance = QStringLiteral("QPushButton#DashboardAdvanceButton");
    sheet.add(QStringLiteral("%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3);"
                             " color: %4; border: none; border-radius: 8px; padding: 0px 12px; }")
                  .arg(advance, d.advance_button.from, d.advance_button.to, ON_ACCENT));
    sheet.add(QStringLiteral("%1:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
                  .arg(advance, d.advance_button_hover.from, d.advance_button_hover.to));
    // A pressed button is normally hovered too. Both rules weigh the same, so this one has to
    // follow the hover rule for the flat pressed colour to replace the gradient.
    sheet.add(QStringLiteral("%1:pressed { background: %2; }").arg(advance, d.advance_button_pressed));
    // Clears the two containers themselves. Their contents are cleared by dashboard_charts_sheet,
    // whose `*` selectors match descendants but not the container, so neither set of rules
    // replaces the other.
    sheet.add(QStringLiteral("#DashboardCharts, QChartView#DashboardChartView { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QLabel#ChartCardTitle { color: %1; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#ChartLoadingAnimation[look=\"animation_missing\"] { color: %1; font-size: 16px; "
                             "font-weight: bold; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QLabel#ChartLoadingCaption { color: %1; margin-top: 10px; }").arg(t.text_secondary));
}

}  // namespace

// The cards keep their look by weight and by order. `QFrame#ChartCard` has an object name and a
// type, which beats `#DashboardCharts *` with its name alone; against
// `QChartView#DashboardChartView *` it only ties, so it must stay below. The chained arg calls
// each fill the lowest markers left: %1 the surface, %2 the radius, then %3 and %4 together.
QString dashboard_charts_sheet(const Theme& t)
{
    // Everything in the stack shows the page through, but the cards.
    return QStringLiteral("#DashboardCharts * { background: transparent; border: none; }"
                          "QChartView#DashboardChartView * { background: transparent; border: none; }"
                          "QFrame#ChartCard { background: %1; border-radius: %2px; border: 1px solid %3; }"
                          "QFrame#ChartCard:hover { border: 1px solid %4; }")
        .arg(t.bg_surface)
        .arg(t.card_border_radius)
        .arg(t.border, t.primary);
}

namespace {

// `colour` at `alpha` out of 255, written as the doctors' hierarchy has always written it.
QString alpha_rgba(const QString& colour, int alpha)
{
    // Any alpha in `colour` itself is dropped. For example \"#0b5ed7\" at 0x15 gives \"rgba(11,
    // 94, 215, 21)\". A string QColor can't parse gives an invalid colour whose parts read as 0,
    // so the result is a black tint and not an error.
    const QColor value(colour);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(value.red()).arg(value.green()).arg(value.blue()).arg(alpha);
}

}  // namespace

// The doctors' hierarchy window: its search, tree, splitter, menu and the details' texts and actions.
QString doctor_hierarchy_sheet(const Theme& t)
{
    StyleSheetText sheet;
    // Prefixing a selector with the window's name confines the rule to widgets inside that window,
    // so its trees, menus and inputs can differ from those elsewhere.
    const QString w = QStringLiteral("#DoctorHierarchyWindow");
    sheet.add(QStringLiteral("%1 QDialog { background: %2; }").arg(w, t.bg_main));
    sheet.add(QStringLiteral("%1 QLineEdit { background: %2; border: 1px solid %3; border-radius: 8px; padding: 8px 12px; "
                             "color: %4; font-size: 13px; }")
                  .arg(w, t.bg_surface, t.border, t.text_primary));
    sheet.add(QStringLiteral("%1 QLineEdit:focus { border: 1px solid %2; }").arg(w, t.primary));
    sheet.add(
        QStringLiteral("%1 QSplitter::handle { background: %2; width: 4px; border-radius: 2px; }").arg(w, t.border));
    sheet.add(QStringLiteral("%1 QTreeView { background: %2; border: 1px solid %3; border-radius: 12px; "
                             "gridline-color: %3; font-family: 'Segoe UI'; font-size: 13px; padding: 8px; }")
                  .arg(w, t.bg_surface, t.border));
    sheet.add(QStringLiteral("%1 QTreeView::item { padding: 10px 12px; border-radius: 6px; margin: 2px 0px; }").arg(w));
    sheet.add(QStringLiteral("%1 QTreeView::item:hover { background: %2; }").arg(w, alpha_rgba(t.primary, 0x15)));
    sheet.add(QStringLiteral("%1 QTreeView::item:selected { background: %2; color: %3; }")
                  .arg(w, alpha_rgba(t.primary, 0x30), t.primary));
    sheet.add(QStringLiteral("%1 QHeaderView::section { background: %2; color: %3; font-weight: 600; font-size: 11px; "
                             "border: none; border-bottom: 2px solid %4; padding: 12px 16px; }")
                  .arg(w, t.bg_main, t.text_secondary, t.primary));
    sheet.add(QStringLiteral("%1 QMenu { background: %2; border: 1px solid %3; border-radius: 8px; padding: 8px; }")
                  .arg(w, t.bg_surface, t.border));
    sheet.add(QStringLiteral("%1 QMenu::item { padding: 8px 16px; color: %2; border-radius: 4px; }").arg(w, t.text_primary));
    sheet.add(QStringLiteral("%1 QMenu::item:selected { background: %2; }").arg(w, alpha_rgba(t.primary, 0x20)));

    sheet.add(QStringLiteral("%1 QLabel[look=\"hierarchy_text\"] { color: %2; background: transparent; }")
                  .arg(w, t.text_primary));
    sheet.add(QStringLiteral("%1 QLabel[look=\"hierarchy_caption\"] { color: %2; background: transparent; }")
                  .arg(w, t.text_secondary));
    sheet.add(QStringLiteral("QLabel#HierarchyRefresh { background: transparent; padding: 8px; border-radius: 6px; }"));
    sheet.add(QStringLiteral("QLabel#HierarchyRefresh:hover { background: rgba(11, 94, 215, 32); }"));
    // Writes the resting and the hover rule for one kind of clickable label. The one colour serves
    // as the text and, thinned, as the fill: alpha 32 of 255 at rest and 53 under the pointer.
    // `look` must equal the property value set on the label.
    const auto action = [&](const char* look, const QString& colour) {
        const QString selector = QStringLiteral("%1 QLabel[look=\"%2\"]").arg(w, QLatin1String(look));
        sheet.add(QStringLiteral("%1 { background: %2; color: %3; border-radius: 8px; padding: 10px 20px; }")
                      .arg(selector, alpha_rgba(colour, 0x20), colour));
        sheet.add(QStringLiteral("%1:hover { background: %2; }").arg(selector, alpha_rgba(colour, 0x35)));
    };
    action("hierarchy_action", t.primary);
    action("hierarchy_action_done", t.success);
    return sheet.text();
}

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
    // Zero height takes away the arrow buttons at both ends.
    sheet.add(QStringLiteral("%1 QScrollBar::add-line:vertical, %1 QScrollBar::sub-line:vertical { height: 0px; }")
                  .arg(scroll));
    sheet.add(QStringLiteral("%1 QScrollBar::add-page:vertical, %1 QScrollBar::sub-page:vertical { background: none; }")
                  .arg(scroll));

    add_dashboard_widget_looks(sheet, in);
    // The doctors' hierarchy window carries the rules of what lies inside it.
    sheet.add(QStringLiteral("QDialog#DoctorHierarchyWindow { background: %1; }").arg(t.bg_main));
}
