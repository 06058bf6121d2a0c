/*
 * Appends the rules for the top bar and its ribbon: the scrolling action row, the back button, the
 * search field, the round buttons and the user's corner. Each rule is a selector with property and
 * value pairs, taken from the theme or from its derived colours. Later rules refine earlier ones
 * by hover or focus, so a base rule and its states should be changed together. The avatar rule is
 * only the starting look, which a heavier signed-in selector replaces when its property is set.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_ribbon_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.rule("#TopBarRow", {
                                 {"background-color", t.ribbon_bg},
                                 {"border", "none"},
                                 {"border-bottom", "1px solid " + t.ribbon_separator},
                             });
    sheet.rule("QScrollArea#RibbonActions", {{"background", "transparent"}, {"border", "none"}});
    // Inside a scroll area the first QWidget is the viewport and the second is the content placed
    // in it. Clearing the area alone would leave the content free to paint its own background over
    // the bar.
    sheet.rule("QScrollArea#RibbonActions > QWidget > QWidget", {{"background", "transparent"}});
    // The bar is 6px high and its handle has a 3px radius, half of that, so the handle's ends are
    // fully round. Change both numbers together.
    sheet.rule("#RibbonActions QScrollBar:horizontal", {
                                                           {"border", "none"},
                                                           {"background", "transparent"},
                                                           {"height", "6px"},
                                                           {"margin", "0px"},
                                                       });
    // The handle shrinks as the row gets longer than the visible part; the 40px minimum keeps it
    // large enough to grab.
    sheet.rule("#RibbonActions QScrollBar::handle:horizontal",
               {{"background", d.ribbon_scroll_handle}, {"border-radius", "3px"}, {"min-width", "40px"}});
    sheet.rule("#RibbonActions QScrollBar::handle:horizontal:hover", {{"background", d.ribbon_scroll_handle_hover}});
    // Arrow buttons and the page areas beside the handle are emptied together, leaving the handle
    // as the only visible part of the bar.
    sheet.rule(
        "#RibbonActions QScrollBar::add-line:horizontal, #RibbonActions QScrollBar::sub-line:horizontal,"
        " #RibbonActions QScrollBar::add-page:horizontal, #RibbonActions QScrollBar::sub-page:horizontal",
        {{"width", "0px"}, {"background", "none"}});
    // The row's selector comes first so that the container is matched only inside the ribbon; the
    // same object name elsewhere is untouched.
    sheet.rule("#RibbonActions #ActionBtnContainer",
               {{"background", "transparent"}, {"padding", "0px"}, {"margin", "0px"}});
    // The pages' own action buttons keep their looks but sit tighter in the row.
    sheet.rule("#RibbonActions #ActionBtnContainer QPushButton", {{"padding", "4px 10px"}, {"margin", "0px"}});
    sheet.rule("QPushButton#RibbonBack", {
                                             {"background", "transparent"},
                                             {"border", "none"},
                                             {"border-radius", "6px"},
                                             {"color", t.text_primary},
                                         });
    sheet.rule("QPushButton#RibbonBack:hover", {{"background", d.hover_tint}});
    // Left padding is 30px against 10px on the right, which leaves room for the search icon before
    // the text.
    sheet.rule("QLineEdit#RibbonSearch", {
                                             {"background-color", t.input_bg},
                                             {"border", "1px solid " + t.input_border},
                                             {"border-radius", "6px"},
                                             {"padding", "4px 10px 4px 30px"},
                                             {"font-size", "13px"},
                                             {"color", t.text_primary},
                                             {"margin", "0px"},
                                         });
    // Focus thickens the border by 1px and takes 1px off each padding, so the text does not move:
    // on the left 1 + 30 becomes 2 + 29, at the top 1 + 4 becomes 2 + 3.
    sheet.rule("QLineEdit#RibbonSearch:focus", {
                                                   {"border", "2px solid " + t.primary},
                                                   {"padding", "3px 9px 3px 29px"},
                                                   {"background-color", t.bg_surface},
                                               });
    sheet.rule("QLabel#RibbonSearchIcon", {{"background", "transparent"}, {"border", "none"}});
    // A 16px radius makes a circle on a button 32px square. The size is not set by this rule, so a
    // button of another size needs another radius.
    sheet.rule("QPushButton#RibbonCircleButton",
               {{"background", "transparent"}, {"border", "none"}, {"border-radius", "16px"}});
    sheet.rule("QPushButton#RibbonCircleButton:hover", {{"background", d.selected_bg}});
    sheet.rule("QFrame#RibbonSeparator", {{"background-color", t.border}, {"border", "none"}});
    // Before anyone signs in; set_license_info gives the signed-in look.
    sheet.rule("QLabel#RibbonAvatar", {
                                          {"background", d.ribbon_avatar_bg},
                                          {"border-radius", "15px"},
                                          {"font-size", "12px"},
                                          {"font-weight", "bold"},
                                          {"border", "1px solid " + t.border},
                                      });
    sheet.rule("QLabel#RibbonUserName", {
                                            {"color", t.text_primary},
                                            {"background", "transparent"},
                                            {"border", "none"},
                                            {"padding", "0px"},
                                        });
    sheet.rule("QLabel#RibbonUserRole", {
                                            {"color", t.text_secondary},
                                            {"background", "transparent"},
                                            {"border", "none"},
                                            {"padding", "0px"},
                                        });
    sheet.rule("QPushButton#RibbonProfileArrow", {{"background", "transparent"}, {"border", "none"}});
    sheet.rule("QPushButton#RibbonProfileArrow:hover", {{"background", t.bg_hover}, {"border-radius", "4px"}});
}
