/*
 * Sets the look of push buttons in general and of those whose "class" property is "text-button". A
 * state such as :hover and an attribute such as [class] weigh the same in a selector, so the order
 * of the rules decides between them.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_push_button_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    sheet.rule("QPushButton", {
                                  {"background-color", t.primary},
                                  {"color", ON_ACCENT},
                                  {"border", "none"},
                                  {"border-radius", "8px"},
                                  {"padding", "8px 16px"},
                                  {"font-weight", "600"},
                                  {"font-size", "14px"},
                              });
    sheet.rule("QPushButton:hover", {{"background-color", d.primary_hover}});
    // Comes after hover on purpose: a button held down by the mouse is also under the pointer, and
    // the later of two equally heavy rules wins.
    sheet.rule("QPushButton:pressed", {{"background-color", d.primary_active}});
    sheet.rule("QPushButton:focus", {{"outline", "none"}, {"border", "none"}});
    sheet.rule("QPushButton:disabled", {
                                           {"background-color", d.disabled_bg},
                                           {"color", d.disabled_text},
                                           {"border", "1px solid " + d.disabled_border},
                                       });
    // As heavy as the state rules above and placed after them, so its transparent ground and
    // missing border hold in those states. Placed before them, a disabled text button would take
    // disabled_bg and its border.
    sheet.rule("QPushButton[class=\"text-button\"]", {
                                                         {"background-color", "transparent"},
                                                         {"border", "none"},
                                                         {"padding", "6px 12px"},
                                                         {"border-radius", "8px"},
                                                         {"color", t.text_primary},
                                                     });
    // Attribute and state together outweigh the rule above, which lets the tint through.
    sheet.rule("QPushButton[class=\"text-button\"]:hover", {{"background-color", d.hover_tint}});
}
