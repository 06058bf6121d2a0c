/*
 * Writes the looks of the navigation buttons' labels, the column menu, the header's tick box and
 * the action button holder as ready-made style text. Widgets are matched by object name or by the
 * "look" property, so a name or property changed where the widget is made silently loses its look.
 * The public function at the end runs the two local helpers in turn on the same sheet.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

// The ribbon's page buttons: the icon and the word, in white and bold on the active one.
void add_nav_button_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel#NavButtonIcon { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QLabel#NavButtonText { color: %1; background: transparent; border: none; padding: 0px; }")
                  .arg(t.text_secondary));
    // The property test gives this rule more weight than the plain one above, whose background,
    // border and padding still apply. Qt does not re-evaluate property selectors by itself: after
    // "active" changes, the label has to be polished again.
    sheet.add(QStringLiteral("QLabel#NavButtonText[active=\"true\"] { color: %1; font-weight: 700; }").arg(ON_ACCENT));
}

// A list table's column menu, its tick-all box in the header and the box's holder, which lets the
// header show through, and a row of action buttons as widgets.
void add_list_table_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // One arg() call with all three values fills the places in a single pass, so text inside a
    // value is never taken for a place marker.
    sheet.add(QStringLiteral("QMenu[look=\"column_menu\"] { background-color: %1; border: 1px solid %2; "
                             "border-radius: 8px; padding: 6px 4px; font-size: 13px; color: %3; }")
                  .arg(t.bg_surface, t.border, t.text_primary));
    sheet.add(QStringLiteral("QMenu[look=\"column_menu\"]::item { padding: 8px 16px 8px 12px; border-radius: 4px; "
                             "margin: 1px 4px; }"));
    sheet.add(QStringLiteral("QMenu[look=\"column_menu\"]::item:selected { background-color: %1; }")
                  .arg(in.colors.column_menu_selected));
    sheet.add(QStringLiteral("QMenu[look=\"column_menu\"]::indicator { width: 16px; height: 16px; margin-left: 6px; }"));
    sheet.add(QStringLiteral("QWidget#ActionButtonContainer { background: transparent; }"));
    sheet.add(QStringLiteral("QWidget#HeaderTickHolder { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QCheckBox#HeaderTickAll { spacing: 0px; background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QCheckBox#HeaderTickAll::indicator { width: 20px; height: 20px; border: 2px solid %1; "
                             "border-radius: 4px; background: %2; }")
                  .arg(in.colors.control_border, t.bg_surface));
    // Hover and checked weigh the same, but both give the border the primary colour, so a ticked
    // box does not change under the mouse.
    sheet.add(QStringLiteral("QCheckBox#HeaderTickAll::indicator:hover { border-color: %1; }").arg(t.primary));
    // The size, border width and radius come from the plain indicator rule above. `%1` stands
    // twice and takes the primary colour both times.
    sheet.add(QStringLiteral("QCheckBox#HeaderTickAll::indicator:checked { background: %1; border-color: %1; "
                             "image: %2; }")
                  .arg(t.primary, image_url("check", ON_ACCENT)));
}

}  // namespace

void add_widget_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_nav_button_looks(sheet, in.theme);
    add_list_table_looks(sheet, in);
}
