/*
 * Appends the rules of the sign-in window, its forms, the reset dialogs and the shared fields and
 * buttons to the application's sheet. add_sign_in_looks runs four helpers in a fixed order, from
 * the broadest rules to the narrowest. The first one paints a gradient on every widget in the
 * window, and the later ones replace it part by part, so moving a helper or a rule changes what is
 * seen. A selector with a state or a property in it weighs more than the plain one for the same
 * widget, and among those the order decides again.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

// Every rule here names one object and some kinds, so they weigh alike and the order decides:
// a part written later is drawn over the ones before it, as the part sits inside them.

namespace {

// The window and its card: the diagonal gradient behind everything, the card, its picture and
// its form panel with the logo row.
void add_window_rules(StyleSheetText& sheet, const Theme& t)
{
    // The second selector reaches every widget in the window, since QWidget also matches its
    // subclasses. The gradient's 0 to 1 coordinates span the widget being painted, so a child left
    // without a background of its own would show a small copy of the whole gradient. The rules
    // below weigh the same, one id and one type, and win by coming later.
    sheet.rule("QWidget#AuthWindow, #AuthWindow QWidget",
               {{"background", QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2)")
                                   .arg(t.bg_main, t.bg_surface)}});
    sheet.rule("QFrame#AuthContainer", {{"background-color", t.bg_surface}, {"border-radius", "20px"}});
    sheet.rule("QFrame#AuthPicture", {{"background-color", "transparent"}});
    // QLabel is a subclass of QFrame, so labels in the panel take this surface colour and the two
    // rounded corners as well. The corners on the right match the 20px of the card, whose right
    // edge the panel would otherwise square off.
    sheet.rule("QFrame#AuthFormPanel, #AuthFormPanel QFrame", {
                                                                  {"background-color", t.bg_surface},
                                                                  {"border-top-right-radius", "20px"},
                                                                  {"border-bottom-right-radius", "20px"},
                                                              });
    // Lifts the gradient off the logo row and its parts. It has to stay below the window rule,
    // which weighs the same.
    sheet.rule("QWidget#AuthLogoRow, QWidget#AuthLogoIcon, QWidget#AuthLogoPicture, QWidget#AuthLogoWord",
               {{"background", "transparent"}});
    sheet.rule("QLabel#AuthLogoIcon, QLabel#AuthLogoPicture, QLabel#AuthLogoWord",
               {{"background", "transparent"}, {"border", "none"}});
    // Same weight as the shared logo rule above; it adds the type size, weight and accent colour
    // for the word alone.
    sheet.rule("QLabel#AuthLogoWord", {
                                          {"background", "transparent"},
                                          {"border", "none"},
                                          {"font-size", "24px"},
                                          {"color", t.primary},
                                          {"font-weight", "bold"},
                                      });
    sheet.rule("QLabel#AuthTagline", {{"color", t.text_secondary}, {"margin-bottom", "20px"}});
    // The look property lets several labels share a rule, where an object name would mark just
    // one. The property also makes the selector heavier than the panel's QFrame rule, so the
    // surface colour gives way to transparent.
    sheet.rule("#AuthFormPanel QLabel[look=\"auth_footer_icon\"]", {{"background", "transparent"}, {"border", "none"}});
    sheet.rule("#AuthFormPanel QLabel[look=\"auth_footer_text\"]",
               {{"color", t.text_secondary}, {"background", "transparent"}});
    sheet.rule("#AuthFormPanel QLabel[look=\"auth_footer_bar\"]",
               {{"color", t.border}, {"font-size", "10px"}, {"margin", "0 4px"}});
}

// The texts and rules of the sign-in and registration forms, and the role buttons.
void add_form_rules(StyleSheetText& sheet, const Theme& t)
{
    sheet.rule("QLabel#LoginWelcome", {{"color", t.text_primary}, {"font-size", "24px"}, {"font-weight", "bold"}});
    sheet.rule("QLabel#RegistrationHeading",
               {{"color", t.text_primary}, {"font-size", "22px"}, {"font-weight", "bold"}});
    sheet.rule("QLabel#RegistrationLine",
               {{"color", t.text_secondary}, {"font-size", "13px"}, {"margin-bottom", "8px"}});
    // Equal minimum and maximum heights pin the line at 1px whatever the layout offers, and the
    // margin shortens it by 40px at both ends.
    sheet.rule("#AuthFormPanel QFrame[look=\"auth_divider\"]", {
                                                                   {"background-color", t.border},
                                                                   {"border", "none"},
                                                                   {"max-height", "1px"},
                                                                   {"min-height", "1px"},
                                                                   {"margin", "0 40px"},
                                                               });
    sheet.rule("#AuthFormPanel QPushButton[look=\"auth_role\"]", {
                                                                     {"background-color", t.input_bg},
                                                                     {"color", t.text_secondary},
                                                                     {"border", "none"},
                                                                     {"border-radius", "8px"},
                                                                     {"padding", "0 15px"},
                                                                 });
    sheet.rule("#AuthFormPanel QPushButton[look=\"auth_role\"]:hover", {{"background-color", t.bg_hover}});
    // Weighs the same as the hover rule: one id, one type and two conditions, look plus chosen
    // here, look plus hover there. Coming later, it keeps a chosen role in the accent colour while
    // the pointer is over it. Qt does not restyle a widget when a property changes, so code that
    // sets chosen has to have the button polished again.
    sheet.rule("#AuthFormPanel QPushButton[look=\"auth_role\"][chosen=\"true\"]",
               {{"background-color", t.primary}, {"color", ON_ACCENT}});
}

// The password reset dialog and the prompt to save a reset key.
void add_dialog_rules(StyleSheetText& sheet, const Theme& t)
{
    // A dialog whose parent is in the sign-in window also matches the gradient rule there. Both
    // weigh one id and one type, so this rule must come after add_window_rules to give the dialog
    // its plain surface.
    sheet.rule("QDialog#PasswordReset, #PasswordReset QDialog",
               {{"background-color", t.bg_surface}, {"border-radius", "16px"}});
    sheet.rule("#PasswordReset QScrollArea", {{"background", "transparent"}, {"border", "none"}});
    // Clears the content widget and all its descendants so the dialog's surface shows. The title
    // and explanation rules below set no background and leave this one in force.
    sheet.rule("QWidget#PasswordResetContent, #PasswordResetContent QWidget", {{"background", "transparent"}});
    sheet.rule("QLabel#PasswordResetTitle",
               {{"color", t.text_primary}, {"font-size", "22px"}, {"font-weight", "bold"}});
    sheet.rule("QLabel#PasswordResetExplanation",
               {{"color", t.text_secondary}, {"font-size", "13px"}, {"margin-bottom", "6px"}});
    // The property makes this heavier than the transparent rule above, which would otherwise hide
    // the divider.
    sheet.rule("#PasswordResetContent QFrame[look=\"auth_divider\"]",
               {{"background-color", t.border}, {"border", "none"}});
    // The labels would otherwise take the gradient the registration window gives every widget.
    sheet.rule("QDialog#ResetKeyPrompt, #ResetKeyPrompt QDialog",
               {{"background-color", t.bg_surface}, {"border-radius", "16px"}});
    sheet.rule("QLabel#ResetKeyIcon, QLabel#ResetKeyHeading, QLabel#ResetKeyMessage", {{"background", "transparent"}});
    // Shares its weight with the rule above and adds text properties, so the transparent
    // background stays.
    sheet.rule("QLabel#ResetKeyHeading", {{"color", t.text_primary}, {"font-size", "20px"}, {"font-weight", "bold"}});
    sheet.rule("QLabel#ResetKeyMessage", {{"color", t.text_secondary}, {"font-size", "13px"}});
}

// The fields and buttons every sign-in screen shares.
void add_component_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // The focus rule comes last, so it holds while the pointer is over the row too.
    sheet.rule("QFrame#AuthField",
               {{"border", "1.5px solid " + t.border}, {"background", t.input_bg}, {"border-radius", "12px"}});
    // Border width is 1.5px in the plain, hovered and focused looks, so the row changes colour
    // without shifting what is inside it.
    sheet.rule("QFrame#AuthField:hover",
               {{"border", "1.5px solid " + t.input_focus_border}, {"background", t.bg_surface}});
    // Keyboard focus belongs to a line edit and not to the frame around it, so the frame is told
    // through a focused property instead of the :focus state. After a change of the property the
    // frame has to be polished again for the rule to take effect.
    sheet.rule("QFrame#AuthField[focused=\"true\"]",
               {{"border", "1.5px solid " + t.primary}, {"background", t.bg_surface}});
    sheet.rule("QLabel#AuthFieldIcon", {{"background", "transparent"}, {"border", "none"}});
    // The frame draws the border and the shade; the input drops its own, or a second box would
    // appear inside the row.
    sheet.rule("QLineEdit#AuthFieldInput", {
                                               {"border", "none"},
                                               {"background", "transparent"},
                                               {"color", t.text_primary},
                                               {"font-size", "14px"},
                                               {"font-family", "'Segoe UI'"},
                                           });
    sheet.rule("QPushButton#AuthFieldEye", {{"background", "transparent"}, {"border", "none"}});

    const ThemeColors& d = in.colors;
    // The plain look comes first and the states below replace just its colours, so the border and
    // radius hold in all of them.
    sheet.rule("QPushButton#AuthPrimary", {
                                              {"background-color", t.primary},
                                              {"color", ON_ACCENT},
                                              {"border", "none"},
                                              {"border-radius", "12px"},
                                          });
    sheet.rule("QPushButton#AuthPrimary:hover", {{"background-color", d.sign_in_primary_hover}});
    // A pressed button is usually hovered too and matches both rules at equal weight, so pressed
    // has to stand after hover.
    sheet.rule("QPushButton#AuthPrimary:pressed", {{"background-color", d.sign_in_primary_pressed}});
    sheet.rule("QPushButton#AuthPrimary:disabled", {{"background-color", t.text_secondary}, {"color", t.bg_surface}});

    sheet.rule("QPushButton#AuthSecondary", {
                                                {"background-color", t.input_bg},
                                                {"border", "1.5px solid " + t.border},
                                                {"color", t.text_primary},
                                                {"border-radius", "12px"},
                                                {"padding", "8px 16px"},
                                                {"font-size", "13px"},
                                                {"font-weight", "500"},
                                            });
    // border-color changes the colour alone; the 1.5px solid line comes from the plain rule.
    sheet.rule("QPushButton#AuthSecondary:hover",
               {{"background-color", t.bg_surface}, {"border-color", t.primary}, {"color", t.primary}});
    sheet.rule("QPushButton#AuthSecondary:pressed",
               {{"background-color", t.border}, {"border-color", t.primary}, {"color", t.primary}});
    // Puts back the plain border in full and mutes the text, and as the last of the states it wins
    // over those above.
    sheet.rule("QPushButton#AuthSecondary:disabled", {
                                                         {"background-color", t.input_bg},
                                                         {"border", "1.5px solid " + t.border},
                                                         {"color", t.text_secondary},
                                                     });
}

}  // namespace

// Appends the whole sign-in look to the sheet. The window, form and dialog rules need the theme
// alone, while the component rules also use the worked-out hover and pressed colours.
void add_sign_in_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    // Must stay first: its gradient rule matches widgets that the next three helpers dress at the
    // same weight.
    add_window_rules(sheet, in.theme);
    add_form_rules(sheet, in.theme);
    add_dialog_rules(sheet, in.theme);
    add_component_rules(sheet, in);
}
