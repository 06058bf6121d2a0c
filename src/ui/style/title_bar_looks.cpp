/*
 * Styles a custom title bar by adding rules to the caller's sheet, with colours from the theme and
 * from the ThemeColors set. The selectors go by object name inside #CustomTitleBar, so a widget is
 * styled only when it bears the expected name and sits within the bar. Labels and buttons are
 * transparent at rest and let the bar's own fill show through; the hover rules then lay a fill
 * over the buttons.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_title_bar_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.rule("#CustomTitleBar",
               {{"background-color", d.title_bar_bg}, {"border-bottom", "1px solid " + d.title_bar_line}});
    sheet.rule("#CustomTitleBar QLabel#TitleBarIcon",
               {{"background", "transparent"}, {"border", "none"}, {"margin-right", "4px"}});
    sheet.rule("#CustomTitleBar QLabel#TitleBarBrand",
               {{"color", t.text_secondary}, {"background", "transparent"}, {"border", "none"}});
    sheet.rule("#CustomTitleBar QLabel#TitleBarSlash", {
                                                           {"color", d.title_bar_mark},
                                                           {"background", "transparent"},
                                                           {"border", "none"},
                                                           {"font-size", "13px"},
                                                           {"font-weight", "bold"},
                                                       });
    sheet.rule("#CustomTitleBar QLabel#TitleBarPage", {
                                                          {"color", t.primary},
                                                          {"background", "transparent"},
                                                          {"border", "none"},
                                                          {"letter-spacing", "0.5px"},
                                                      });
    // Both kinds of button share one resting look, so a change here reaches the close button too.
    // They part only in the hover rules below.
    sheet.rule("#CustomTitleBar QPushButton#TitleBarButton, #CustomTitleBar QPushButton#TitleBarClose",
               {
                   {"color", d.title_bar_button_text},
                   {"background", "transparent"},
                   {"border", "none"},
                   {"border-radius", "0px"},
                   {"font-size", "13px"},
               });
    // The hover fill is the colour of the bar's bottom line. The text colour is not set here, so
    // it stays that of the resting rule.
    sheet.rule("#CustomTitleBar QPushButton#TitleBarButton:hover",
               {{"background", d.title_bar_line}, {"border-radius", "0px"}});
    // Closing has its own hover fill, and the text changes with it to stay readable on that fill.
    sheet.rule("#CustomTitleBar QPushButton#TitleBarClose:hover",
               {{"background", d.title_bar_close_hover}, {"border-radius", "0px"}, {"color", ON_ACCENT}});
}
