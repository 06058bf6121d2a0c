/*
 * Appends the style rules for scroll bars, tables with their headers, scroll areas and tree views
 * to the sheet the caller passes in. The functions keep no state between calls: colours are read
 * from the inputs and written into the text as fixed values, so a theme switch shows after the
 * sheet is built again. Inside each function the order of the rules counts, because Qt lets the
 * later of two equally weighted rules win.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

// The vertical and horizontal halves mirror each other, with width and height and the two margin
// values swapped. A change to one half needs the same change in the other, or the two bars will
// look different.
void add_scroll_bar_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const ThemeColors& d = in.colors;
    sheet.rule("QScrollBar:vertical", {
                                          {"border", "none"},
                                          {"background", "transparent"},
                                          {"width", "8px"},
                                          {"margin", "4px 2px"},
                                      });
    // The handle shrinks as the content grows; the 30px minimum keeps it large enough to grab in a
    // very long list.
    sheet.rule("QScrollBar::handle:vertical", {
                                                  {"background", d.scrollbar_handle},
                                                  {"min-height", "30px"},
                                                  {"border-radius", "4px"},
                                              });
    sheet.rule("QScrollBar::handle:vertical:hover", {{"background", d.scrollbar_handle_hover}});
    // A zero height takes away the arrow buttons at both ends, so that the handle can use the
    // whole length of the bar.
    sheet.rule("QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical", {{"height", "0px"}});
    // The pages are the stretches of track on either side of the handle. With no background of
    // their own they let the bar's transparent one show.
    sheet.rule("QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical", {{"background", "none"}});
    sheet.rule("QScrollBar:horizontal", {
                                            {"border", "none"},
                                            {"background", "transparent"},
                                            {"height", "8px"},
                                            {"margin", "2px 4px"},
                                        });
    sheet.rule("QScrollBar::handle:horizontal", {
                                                    {"background", d.scrollbar_handle},
                                                    {"min-width", "30px"},
                                                    {"border-radius", "4px"},
                                                });
    sheet.rule("QScrollBar::handle:horizontal:hover", {{"background", d.scrollbar_handle_hover}});
    sheet.rule("QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal", {{"width", "0px"}});
    sheet.rule("QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal", {{"background", "none"}});
}

void add_table_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Shortens the calls below. It holds `in` by reference, so it must not outlive this call.
    const auto by_theme = [&in](const char* light_value, const char* dark_value) {
        return in.by_theme(light_value, dark_value);
    };
    // The grid is transparent because the row lines come from the bottom border of the items
    // below. The zebra colour shows only in tables that have alternating row colours switched on.
    sheet.rule("ListTable, QTableWidget",
               {
                   {"background-color", t.bg_surface},
                   {"border-radius", "0px"},
                   {"border", "none"},
                   {"gridline-color", "transparent"},
                   {"outline", "none"},
                   {"alternate-background-color", t.bg_zebra},
                   {"selection-background-color", by_theme("rgba(11, 94, 215, 0.10)", "rgba(59, 130, 246, 0.10)")},
                   {"selection-color", t.text_primary},
               });
    // No text colour for items: a cell's own (muted) colour must show.
    sheet.rule("ListTable::item, QTableWidget::item", {
                                         {"padding", "12px 16px"},
                                         {"border", "none"},
                                         {"border-bottom", "1px solid " + t.border},
                                         {"font-size", "14px"},
                                     });
    // Hover and selected carry the same weight, so this rule has to stay ahead of the selected
    // one: a selected cell under the mouse then keeps its selection tint.
    sheet.rule("ListTable::item:hover, QTableWidget::item:hover", {{"background-color", t.bg_hover}});
    // The tint is the same pair of values as the table's selection background above and the tree's
    // selected item below; change them together. At 0.10 over pure white, (11, 94, 215) comes out
    // near (231, 239, 251), so text stays readable. The rule applies per cell, so each selected
    // cell gets its own 3px left border.
    sheet.rule("ListTable::item:selected, QTableWidget::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.10)", "rgba(59, 130, 246, 0.10)")},
                   {"color", t.text_primary},
                   {"border-left", "3px solid " + t.primary},
               });
    sheet.rule("QHeaderView", {{"background-color", t.bg_surface}, {"border", "none"}});
    // The 16px side padding equals that of the items, which keeps captions in line with the cell
    // text beneath them.
    sheet.rule("QHeaderView::section", {
                                           {"background-color", t.table_header_bg},
                                           {"color", t.table_header_text},
                                           {"padding", "12px 16px"},
                                           {"border", "none"},
                                           {"border-bottom", "3px solid " + t.primary},
                                           {"font-weight", "bold"},
                                           {"font-size", "14px"},
                                       });
    sheet.rule("QHeaderView::section:first", {{"border-top-left-radius", "0px"}});
    sheet.rule("QHeaderView::section:last", {{"border-top-right-radius", "0px"}});
    // The corner button sits where the row and column headers meet, so this is seen only in a
    // table that shows both.
    sheet.rule("QTableCornerButton::section", {
                                                  {"background-color", t.bg_main},
                                                  {"border", "none"},
                                                  {"border-top-left-radius", "0px"},
                                              });
}

void add_scroll_area_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.rule("QScrollArea", {{"background-color", t.bg_main}, {"border", "none"}});
}

void add_tree_view_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const auto by_theme = [&in](const char* light_value, const char* dark_value) {
        return in.by_theme(light_value, dark_value);
    };
    // Unlike the tables, which are flat and borderless, a tree draws its own rounded frame.
    sheet.rule("QTreeView", {
                                {"background-color", t.bg_surface},
                                {"border", "1px solid " + t.border},
                                {"border-radius", "8px"},
                                {"outline", "none"},
                                {"alternate-background-color", t.bg_zebra},
                            });
    sheet.rule("QTreeView::item", {{"padding", "8px 12px"}});
    sheet.rule("QTreeView::item:hover", {{"background-color", t.bg_hover}});
    // No text colour is set here, unlike in the table's selected rule. It stays after the hover
    // rule for the same reason as there: equal weight, and the later one wins.
    sheet.rule("QTreeView::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.10)", "rgba(59, 130, 246, 0.10)")},
               });
}
