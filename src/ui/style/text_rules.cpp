/*
 * Appends the application-wide rules for plain widgets, labels, text fields, combo boxes, date
 * edits, calendars and spin boxes. The functions share no state beyond the sheet they append to,
 * and their colours come from the theme and the colours worked out from it. The base rules match
 * nearly everything and weigh no more than a rule for a single class, so they have to be added
 * before the others. The input kinds follow one pattern: a plain look, then hover, then a focus
 * look whose padding shrinks by as much as its border grows.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

// Sets the colours that all other widget rules start from. QWidget matches its subclasses too, and
// a bare class name weighs the same whichever class it names, so QLineEdit beats QWidget just by
// being added later. Calling this after the other functions would paint over their plain
// backgrounds.
void add_base_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // Base. The font is the application's (apply_global_styles): a style-sheet font would
    // override every widget's own, and titles would shrink to body text.
    sheet.rule("QWidget", {
                              {"color", t.text_primary},
                              {"background-color", t.bg_surface},
                          });
    // A main window matches the QWidget rule as well; this later one swaps its background and
    // leaves the text colour.
    sheet.rule("QMainWindow", {{"background-color", t.bg_main}});
    // Labels: their weight comes from the class font (apply_global_styles).
    sheet.rule("QLabel", {
                             {"color", t.text_primary},
                             {"background", "transparent"},
                             {"border", "none"},
                         });
}

// Dresses single-line and multi-line text fields. The state rules weigh alike, one type and one
// condition, so where several match the last one wins: focus over hover, disabled over both, and
// error over all of them for the properties it sets.
void add_line_edit_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // The 1px border and the 8px 12px padding are one measure: the focus and error rules below are
    // worked out from them, so a change here has to be carried there.
    sheet.rule("QLineEdit, QTextEdit", {
                                           {"background-color", t.bg_surface},
                                           {"border", "1px solid " + d.input_border_dark},
                                           {"border-radius", "4px"},
                                           {"padding", "8px 12px"},
                                           {"color", t.text_primary},
                                           {"font-size", "14px"},
                                           {"selection-background-color", t.primary},
                                           {"selection-color", ON_ACCENT},
                                       });
    sheet.rule("QLineEdit:hover, QTextEdit:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    // The padding gives up what the border gains, so the text does not jump on focus: 1 + 8 = 2 +
    // 7 = 9px above and below, and 1 + 12 = 2 + 11 = 13px at the sides.
    sheet.rule("QLineEdit:focus, QTextEdit:focus", {
                                                       {"border", "2px solid " + d.input_focus_border_dark},
                                                       {"background-color", t.bg_surface},
                                                       {"padding", "7px 11px"},
                                                   });
    // Returns to a 1px border and leaves the padding to the plain rule, so the sum stays 9px by
    // 13px.
    sheet.rule("QLineEdit:disabled, QTextEdit:disabled", {
                                                             {"background-color", d.disabled_bg},
                                                             {"color", d.disabled_text},
                                                             {"border", "1px solid " + d.disabled_border},
                                                         });
    // Matches line edits whose error property is true; text edits are not covered. It stands after
    // focus, so the error border stays while the user types, and it has the same 2px and 7px 11px,
    // so nothing moves between the two. A disabled field in error keeps the disabled shade and
    // text but shows this border. Qt does not restyle on a property change, so the field has to be
    // polished again after error is set.
    sheet.rule("QLineEdit[error=\"true\"]", {{"border", "2px solid " + d.error_border}, {"padding", "7px 11px"}});
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Older Qt does not know the property and warns for every line edit it styles; there the
    // placeholder keeps Qt's own shade of the text colour.
    sheet.rule("QLineEdit", {{"placeholder-text-color", t.text_secondary}});
#endif
}

// Dresses the closed box first, then its button and arrow, then the list that drops down. The
// list's rules start with QComboBox because the popup is a descendant of the box; item views
// elsewhere are not touched.
void add_combo_box_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // Shortens the calls below. It holds in by reference, which is fine as it is used within this
    // function alone.
    const auto by_theme = [&in](const char* light_value, const char* dark_value) {
        return in.by_theme(light_value, dark_value);
    };
    // padding sets all four sides, so padding-right must follow it or the right side would fall
    // back to 12px. The 28px equals the width of the drop-down button below, which keeps the text
    // from running under it.
    sheet.rule("QComboBox", {
                                {"background-color", t.bg_surface},
                                {"border", "1px solid " + d.input_border_dark},
                                {"border-radius", "4px"},
                                {"padding", "8px 12px"},
                                {"padding-right", "28px"},
                                {"color", t.text_primary},
                                {"font-size", "14px"},
                            });
    sheet.rule("QComboBox:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    // Again the border's extra pixel comes out of the padding: 1 + 28 = 2 + 27 = 29px on the
    // right. padding-right has to be repeated, since the shorthand before it would set that side
    // to 11px and let the text run under the button.
    sheet.rule("QComboBox:focus", {
                                      {"border", "2px solid " + d.input_focus_border_dark},
                                      {"padding", "7px 11px"},
                                      {"padding-right", "27px"},
                                  });
    // Follows hover and focus at the same weight, so its border wins if one of them matches too.
    sheet.rule("QComboBox:disabled", {
                                         {"background-color", d.disabled_bg},
                                         {"color", d.disabled_text},
                                         {"border", "1px solid " + d.disabled_border},
                                     });
    // Places the button at the right end, inside the border, and takes away its frame and shade so
    // that the box looks like one piece with an arrow in it.
    sheet.rule("QComboBox::drop-down", {
                                           {"subcontrol-origin", "padding"},
                                           {"subcontrol-position", "center right"},
                                           {"border", "none"},
                                           {"width", "28px"},
                                           {"padding-right", "4px"},
                                           {"background", "transparent"},
                                       });
    // A style sheet cannot tint an image, so the colour goes into the icon file that image_url
    // names. A change of theme therefore needs this sheet built again.
    sheet.rule("QComboBox::down-arrow", {
                                            {"image", image_url("chevron-down", t.text_secondary)},
                                            {"width", "16px"},
                                            {"height", "16px"},
                                            {"margin-right", "4px"},
                                        });
    // Combo boxes that paint their own chevron would show two.
    sheet.rule("IconComboBox::down-arrow", {{"image", "none"}});
    // The selection's shade and text: the list's, and the drop-down's own, which a drop-down that
    // takes no typing draws its entries with (as a menu's, past the list's item rules).
    const QString selection_shade = by_theme("rgba(11, 94, 215, 0.12)", "rgba(59, 130, 246, 0.18)");
    // Two types in the selector outweigh the plain QWidget rule. Without outline set to none, the
    // current entry could get a focus frame on top of its shade.
    sheet.rule("QComboBox QAbstractItemView",
               {
                   {"background-color", t.bg_surface},
                   {"border", "1px solid " + t.border},
                   {"border-radius", "4px"},
                   {"selection-background-color", selection_shade},
                   {"selection-color", t.text_primary},
                   {"outline", "none"},
                   {"padding", "4px"},
               });
    sheet.rule("QComboBox:!editable",
               {{"selection-background-color", selection_shade}, {"selection-color", t.text_primary}});
    // min-height counts the content alone, so with 8px of padding above and below an entry is at
    // least 28 + 16 = 44px tall.
    sheet.rule("QComboBox QAbstractItemView::item", {
                                                        {"padding", "8px 12px"},
                                                        {"min-height", "28px"},
                                                        {"border-radius", "4px"},
                                                        {"color", t.text_primary},
                                                    });
    // Fainter than the selection in both themes, 0.08 against 0.12 in the light one and 0.12
    // against 0.18 in the dark one, so the entry under the pointer is not mistaken for the chosen
    // one.
    sheet.rule("QComboBox QAbstractItemView::item:hover",
               {
                   {"background-color", by_theme("rgba(11, 94, 215, 0.08)", "rgba(59, 130, 246, 0.12)")},
               });
    // Weighs the same as the hover rule and comes after it, so a selected entry keeps the stronger
    // shade under the pointer.
    sheet.rule("QComboBox QAbstractItemView::item:selected",
               {
                   {"background-color", selection_shade},
                   {"color", t.text_primary},
               });
}

// Dresses date edits on their own, because QDateEdit is no subclass of QComboBox or QSpinBox and
// takes nothing from their rules. The drop-down parts below show when the widget has its calendar
// popup turned on.
void add_date_edit_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // The minimum and maximum widths count the text alone. With 12px of padding on the left, 28px
    // on the right and a 1px border on both sides, the whole widget is between 110 + 42 = 152px
    // and 200 + 42 = 242px wide.
    sheet.rule("QDateEdit", {
                                {"background-color", t.bg_surface},
                                {"border", "1px solid " + d.input_border_dark},
                                {"border-radius", "4px"},
                                {"padding", "8px 12px"},
                                {"padding-right", "28px"},
                                {"color", t.text_primary},
                                {"font-size", "14px"},
                                // The size Qt works out leaves the calendar button no room, so
                                // the date's text gets a width of its own.
                                {"min-width", "110px"},
                                {"max-width", "200px"},
                            });
    sheet.rule("QDateEdit:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    // Keeps the outer size: on the left 2 + 11 = 13px and on the right 2 + 27 = 29px, the same as
    // 1 + 12 and 1 + 28 in the plain rule. As there, padding-right has to come after padding.
    sheet.rule("QDateEdit:focus", {
                                      {"border", "2px solid " + d.input_focus_border_dark},
                                      {"padding", "7px 11px"},
                                      {"padding-right", "27px"},
                                  });
    // Anchored to the padding's edge, so the button lies inside the border and does not cover it.
    sheet.rule("QDateEdit::drop-down", {
                                           {"subcontrol-origin", "padding"},
                                           {"subcontrol-position", "center right"},
                                           {"border", "none"},
                                           {"width", "32px"},
                                           {"padding-right", "4px"},
                                           {"background", "transparent"},
                                       });
    // The right margin moves the icon in from the edge of its button. The icon is a file made in
    // this colour, so another colour means another image.
    sheet.rule("QDateEdit::down-arrow", {
                                            {"image", image_url("calendar", t.text_secondary)},
                                            {"width", "16px"},
                                            {"height", "16px"},
                                            {"margin-right", "8px"},
                                        });
    // Names a second file in the accent colour; size and margin still come from the rule above.
    sheet.rule("QDateEdit::down-arrow:hover", {{"image", image_url("calendar", t.primary)}});
}

// Dresses the calendar through the widgets Qt builds it from: tool buttons for month, year and the
// arrows, a menu of months, a spin box for the year and an item view for the days. The selectors
// name those child classes under QCalendarWidget, so the same classes elsewhere keep their own
// look.
void add_calendar_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // Matches every part of the calendar and weighs two types, as the button, menu and spin box
    // rules below do, so it has to come before them. The alternate colour is the one Qt gives the
    // row of weekday names.
    sheet.rule("QCalendarWidget QWidget", {
                                              {"alternate-background-color", t.bg_zebra},
                                              {"background-color", t.bg_surface},
                                          });
    sheet.rule("QCalendarWidget QToolButton", {
                                                  {"color", t.text_primary},
                                                  {"background-color", "transparent"},
                                                  {"border", "none"},
                                                  {"border-radius", "4px"},
                                                  {"font-weight", "600"},
                                                  {"padding", "4px"},
                                                  {"margin", "2px"},
                                              });
    sheet.rule("QCalendarWidget QToolButton::hover", {{"background-color", t.bg_hover}});
    // The month menu is a descendant of the calendar, so this selector reaches it though it opens
    // as a popup.
    sheet.rule("QCalendarWidget QMenu", {
                                            {"background-color", t.bg_surface},
                                            {"border", "1px solid " + t.border},
                                            {"color", t.text_primary},
                                        });
    // Two types outweigh the single one in the general QSpinBox rule, so these values win
    // whichever of the two functions runs first. The padding shorthand also replaces the wide
    // right side that rule reserves.
    sheet.rule("QCalendarWidget QSpinBox", {
                                               {"background-color", t.bg_surface},
                                               {"color", t.text_primary},
                                               {"border", "1px solid " + t.border},
                                               {"border-radius", "4px"},
                                               {"padding", "2px"},
                                               {"selection-background-color", t.primary},
                                           });
    // The :enabled state makes this heavier than the QWidget rule above. The selection colours
    // mark the chosen day, with ON_ACCENT as the text on the accent shade.
    sheet.rule("QCalendarWidget QAbstractItemView:enabled", {
                                                                {"color", t.text_primary},
                                                                {"background-color", t.bg_surface},
                                                                {"selection-background-color", t.primary},
                                                                {"selection-color", ON_ACCENT},
                                                                {"border-radius", "4px"},
                                                            });
    // Qt takes a :disabled colour into the palette's disabled group, and the grid draws the days
    // of the neighbouring months from that group. The rule therefore shows even while the calendar
    // itself is enabled.
    sheet.rule("QCalendarWidget QAbstractItemView:disabled", {{"color", d.disabled_text}});
}

// Dresses whole-number and decimal spin boxes together. Neither class derives from the other, so
// each selector has to name both, and a part added for one alone would leave the two looking
// different.
void add_spin_box_rules(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    const ThemeColors& d = in.colors;
    // padding-right follows the shorthand to win. Border and padding on the right make 1 + 24 =
    // 25px, which holds the 22px step buttons and leaves 3px between them and the number.
    sheet.rule("QSpinBox, QDoubleSpinBox", {
                                               {"background-color", t.bg_surface},
                                               {"border", "1px solid " + d.input_border_dark},
                                               {"border-radius", "4px"},
                                               {"padding", "6px 8px"},
                                               {"padding-right", "24px"},
                                               {"color", t.text_primary},
                                               {"font-size", "14px"},
                                           });
    sheet.rule("QSpinBox:hover, QDoubleSpinBox:hover", {{"border", "1px solid " + d.input_hover_border_dark}});
    // Sums stay as in the plain rule: 2 + 5 = 1 + 6 = 7px above and below, 2 + 7 = 1 + 8 = 9px on
    // the left and 2 + 23 = 1 + 24 = 25px on the right. A change to one rule has to be matched in
    // the other.
    sheet.rule("QSpinBox:focus, QDoubleSpinBox:focus", {
                                                           {"border", "2px solid " + d.input_focus_border_dark},
                                                           {"padding", "5px 7px"},
                                                           {"padding-right", "23px"},
                                                       });
    // Measured from the border's outer edge, so the button stays put when focus thickens the
    // border from 1px to 2px. border-left must follow border to survive it, and the 4px corner
    // follows the rounding of the box.
    sheet.rule("QSpinBox::up-button, QDoubleSpinBox::up-button", {
                                                                     {"subcontrol-origin", "border"},
                                                                     {"subcontrol-position", "top right"},
                                                                     {"width", "22px"},
                                                                     {"border", "none"},
                                                                     {"border-left", "1px solid " + t.border},
                                                                     {"border-top-right-radius", "4px"},
                                                                     {"background", "transparent"},
                                                                 });
    sheet.rule("QSpinBox::up-button:hover, QDoubleSpinBox::up-button:hover", {
                                                                                 {"background", d.selected_bg},
                                                                             });
    // A pressed button is usually hovered as well; both rules weigh the same, so pressed has to
    // come second.
    sheet.rule("QSpinBox::up-button:pressed, QDoubleSpinBox::up-button:pressed",
               {
                   {"background", d.spin_button_pressed},
               });
    // Mirrors the up button in the lower corner. Width and left line are the same, so the two
    // lines meet as one down the side of the box.
    sheet.rule("QSpinBox::down-button, QDoubleSpinBox::down-button", {
                                                                         {"subcontrol-origin", "border"},
                                                                         {"subcontrol-position", "bottom right"},
                                                                         {"width", "22px"},
                                                                         {"border", "none"},
                                                                         {"border-left", "1px solid " + t.border},
                                                                         {"border-bottom-right-radius", "4px"},
                                                                         {"background", "transparent"},
                                                                     });
    sheet.rule("QSpinBox::down-button:hover, QDoubleSpinBox::down-button:hover", {
                                                                                     {"background", d.selected_bg},
                                                                                 });
    // Stands after hover for the same reason as on the up button.
    sheet.rule("QSpinBox::down-button:pressed, QDoubleSpinBox::down-button:pressed",
               {
                   {"background", d.spin_button_pressed},
               });
    // Style sheets draw no triangle out of borders (the arrows came out as dashes): icons instead.
    sheet.rule("QSpinBox::up-arrow, QDoubleSpinBox::up-arrow", {
                                                                   {"image", image_url("caret-up", t.text_secondary)},
                                                                   {"width", "12px"},
                                                                   {"height", "12px"},
                                                               });
    // Swaps the image alone; the 12px size comes from the plain arrow rule.
    sheet.rule("QSpinBox::up-arrow:hover, QDoubleSpinBox::up-arrow:hover",
               {{"image", image_url("caret-up", t.text_primary)}});
    // Comes after hover at equal weight, so the disabled icon wins should both match.
    sheet.rule("QSpinBox::up-arrow:disabled, QDoubleSpinBox::up-arrow:disabled",
               {{"image", image_url("caret-up", d.disabled_text)}});
    // Width and height have to match the up arrow's, or the pair would look uneven.
    sheet.rule("QSpinBox::down-arrow, QDoubleSpinBox::down-arrow",
               {
                   {"image", image_url("caret-down", t.text_secondary)},
                   {"width", "12px"},
                   {"height", "12px"},
               });
    sheet.rule("QSpinBox::down-arrow:hover, QDoubleSpinBox::down-arrow:hover",
               {{"image", image_url("caret-down", t.text_primary)}});
    // As on the up arrow, the disabled colour needs an icon file of its own and the rule stays
    // last.
    sheet.rule("QSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:disabled",
               {{"image", image_url("caret-down", d.disabled_text)}});
}
