/*
 * Adds the style rules for dialogs, tool tips, group boxes, menus and the main content area to a
 * sheet the caller passes in. Each function reads in.theme and hands sheet.rule a selector with
 * its list of properties; the functions share no state. Selectors outside the content area name Qt
 * classes, so they reach widgets by type, while the content area goes by object name. Where two
 * selectors weigh the same, Qt takes the later rule.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

// The closing QFrame rule is not tied to QDialog: it takes the border off frames wherever the
// sheet applies, and off labels too, since QLabel derives from QFrame. A frame that needs a border
// must be named by a heavier selector, for instance by object name.
void add_dialog_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.rule("QDialog", {{"background-color", t.bg_surface}, {"border-radius", "8px"}});
    sheet.rule("QDialog QLabel", {
                                     {"color", t.text_primary},
                                     {"background", "transparent"},
                                     {"border", "none"},
                                 });
    sheet.rule("QDialog QLineEdit", {
                                        {"padding", "8px 12px"},
                                        {"border", "1px solid " + t.border},
                                        {"border-radius", "4px"},
                                        {"background", t.input_bg},
                                    });
    // Frames
    sheet.rule("QFrame", {{"border", "none"}});
}

void add_tool_tip_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.rule("QToolTip", {
                               {"background-color", t.primary},
                               {"color", ON_ACCENT},
                               {"border", "1px solid " + t.primary},
                               {"padding", "4px 8px"},
                               {"font-size", "12px"},
                               {"font-weight", "500"},
                           });
}

void add_group_box_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.rule("QGroupBox", {
                                {"background", "transparent"},
                                {"border", "1px solid " + t.border},
                                {"border-radius", "8px"},
                                {"margin-top", "16px"},
                                {"padding-top", "24px"},
                                {"font-weight", "600"},
                            });
    // The title is placed against the margin box, so it lies in the 16px that margin-top leaves
    // above the border; the box's 24px top padding keeps the contents clear of it. Without that
    // margin the title would have no room outside the frame.
    sheet.rule("QGroupBox::title", {
                                       {"subcontrol-origin", "margin"},
                                       {"left", "12px"},
                                       {"padding", "0 6px"},
                                       {"color", t.text_primary},
                                   });
}

void add_menu_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const auto by_theme = [&in](const char* light_value, const char* dark_value) {
        return in.by_theme(light_value, dark_value);
    };
    sheet.rule("QMenu", {
                            {"background-color", t.bg_surface},
                            {"border", "1px solid " + t.border},
                            {"border-radius", "8px"},
                            {"padding", "4px"},
                        });
    sheet.rule("QMenu::item", {{"padding", "8px 16px"}, {"color", t.text_primary}, {"border-radius", "4px"}});
    sheet.rule("QMenu::item:hover",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.08)", "rgba(59, 130, 246, 0.12)")},
               });
    // An item can be hovered and selected at once. Both selectors weigh the same, so this later
    // rule wins: in the light theme the tint is 0.12 and not 0.08. Placed above the hover rule it
    // would lose.
    sheet.rule("QMenu::item:selected",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.12)", "rgba(59, 130, 246, 0.18)")},
               });
    sheet.rule("QMenu::separator", {{"height", "1px"}, {"background-color", t.border}, {"margin", "4px 8px"}});
}

void add_content_area_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Content area
    sheet.rule("#ContentWrapper", {{"background-color", t.bg_main}, {"border", "none"}});
    sheet.rule("#ContentArea", {{"background-color", t.bg_main}, {"border", "none"}, {"border-radius", "0px"}});
    // Form dialog panel
    sheet.rule("QFrame#FormDialogPanel", {
                                             {"background-color", "transparent"},
                                             {"border", "none"},
                                             {"border-radius", "0px"},
                                         });
}
