/*
 * Adds the rules for check boxes and radio buttons to the caller's sheet: first the label, then
 * the indicator at rest, then its states. The hover, checked and disabled rules weigh the same in
 * a style sheet, so where two of them match at once the later one wins for any property both set.
 * The order of the calls is therefore part of the result.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_toggle_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // Shared by both resting indicators, so that check boxes and radio buttons keep the same
    // outline.
    const QString indicator_border = "2px solid " + d.toggle_border;
    sheet.rule("QCheckBox", {
                                {"color", t.text_primary},
                                {"font-size", "14px"},
                                {"spacing", "8px"},
                                {"background", "transparent"},
                            });
    sheet.rule("QCheckBox::indicator", {
                                           {"width", "20px"},
                                           {"height", "20px"},
                                           {"border", indicator_border},
                                           {"border-radius", "4px"},
                                           {"background-color", t.bg_surface},
                                       });
    // Coming before the checked rule, this border shows only on an unchecked box: a box that is
    // both checked and hovered takes the primary border below.
    sheet.rule("QCheckBox::indicator:hover", {{"border", "2px solid " + d.control_hover_border}});
    // A filled box without its tick reads as a coloured square, and once disabled as an empty one.
    sheet.rule("QCheckBox::indicator:checked", {
                                                   {"background-color", t.primary},
                                                   {"border", "2px solid " + t.primary},
                                                   {"image", image_url("check", ON_ACCENT)},
                                               });
    // Placed after the checked rule so that a box both checked and disabled loses its primary fill
    // and border. The tick is not touched here, as this rule sets no image.
    sheet.rule("QCheckBox::indicator:disabled", {
                                                    {"background-color", d.disabled_bg},
                                                    {"border", "1px solid " + d.disabled_border},
                                                });
    // Two states outweigh one, so this image replaces the ON_ACCENT tick of the checked rule,
    // while the fill and border still come from the disabled rule above.
    sheet.rule("QCheckBox::indicator:checked:disabled", {{"image", image_url("check", d.disabled_text)}});
    sheet.rule("QRadioButton", {
                                   {"color", t.text_primary},
                                   {"font-size", "14px"},
                                   {"spacing", "8px"},
                                   {"background", "transparent"},
                               });
    // The 10px radius is half the 20px side, which rounds the square off; the check box differs in
    // its 4px corners.
    sheet.rule("QRadioButton::indicator", {
                                              {"width", "20px"},
                                              {"height", "20px"},
                                              {"border", indicator_border},
                                              {"border-radius", "10px"},
                                              {"background-color", t.bg_surface},
                                          });
    sheet.rule("QRadioButton::indicator:hover", {{"border", "2px solid " + d.control_hover_border}});
    sheet.rule("QRadioButton::indicator:checked", {
                                                      {"background-color", t.primary},
                                                      {"border", "2px solid " + t.primary},
                                                  });
    sheet.rule("QRadioButton::indicator:disabled", {
                                                       {"background-color", d.disabled_bg},
                                                       {"border", "1px solid " + d.disabled_border},
                                                   });
}
