#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_toggle_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    const bool light = in.light;
    const auto by_theme = [&in](const char* light_value, const char* dark_value) {
        return in.by_theme(light_value, dark_value);
    };
    // An unticked box's outline reads at 3 : 1 on the light surface too.
    const QString indicator_border = "2px solid " + (light ? d.control_border : QStringLiteral("#94A3B8"));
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
    sheet.rule("QCheckBox::indicator:hover", {{"border", "2px solid " + by_theme("#9AA7B8", "#CBD5E1")}});
    // A filled box without its tick reads as a coloured square, and once disabled as an empty one.
    sheet.rule("QCheckBox::indicator:checked", {
                                                   {"background-color", t.primary},
                                                   {"border", "2px solid " + t.primary},
                                                   {"image", image_url("check", ON_ACCENT)},
                                               });
    sheet.rule("QCheckBox::indicator:disabled", {
                                                    {"background-color", d.disabled_bg},
                                                    {"border", "1px solid " + d.disabled_border},
                                                });
    sheet.rule("QCheckBox::indicator:checked:disabled", {{"image", image_url("check", d.disabled_text)}});
    sheet.rule("QRadioButton", {
                                   {"color", t.text_primary},
                                   {"font-size", "14px"},
                                   {"spacing", "8px"},
                                   {"background", "transparent"},
                               });
    sheet.rule("QRadioButton::indicator", {
                                              {"width", "20px"},
                                              {"height", "20px"},
                                              {"border", indicator_border},
                                              {"border-radius", "10px"},
                                              {"background-color", t.bg_surface},
                                          });
    sheet.rule("QRadioButton::indicator:hover", {{"border", "2px solid " + by_theme("#9AA7B8", "#CBD5E1")}});
    sheet.rule("QRadioButton::indicator:checked", {
                                                      {"background-color", t.primary},
                                                      {"border", "2px solid " + t.primary},
                                                  });
    sheet.rule("QRadioButton::indicator:disabled", {
                                                       {"background-color", d.disabled_bg},
                                                       {"border", "1px solid " + d.disabled_border},
                                                   });
}
