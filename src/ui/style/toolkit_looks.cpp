/*
 * Builds the looks of the dialog shell and of several small widgets by filling theme colours into
 * style sheet templates. There are two ways in: dialog_shell_sheet returns a complete sheet of its
 * own as text, while add_toolkit_looks appends to a sheet the caller is already building. Widgets
 * are picked out by object name or by a "look" property, so the strings in the selectors must
 * match what the widgets set, letter for letter; a mismatch raises no error and simply leaves the
 * widget without the rule.
 */
#include "ui/style/toolkit_looks.h"

#include "ui/dialog_shell.h"
#include "ui/style/dialog_looks.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/toolkit_colours.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <utility>

// Starts from an empty sheet and puts each resting rule before its state rules. The [look="..."]
// selectors read a property of the widget, and Qt does not restyle a widget when such a property
// changes, so it has to be set before the widget is first styled or the widget must be polished
// again.
QString dialog_shell_sheet(const Theme& theme, const DialogColors& colors)
{
    StyleSheetText sheet;
    const Theme& t = theme;
    sheet.add(QStringLiteral("QFrame[look=\"dialog_card\"] { background-color: %1; border-radius: 8px; border: 1px solid %2; }")
                  .arg(t.bg_surface, t.border));
    // The top corners repeat the card's 8px radius. With square corners the title bar would cover
    // the card's rounded ones, so the two radii have to change together.
    sheet.add(QStringLiteral("QFrame[look=\"dialog_title_bar\"] { background-color: %1; border-top-left-radius: 8px; "
                             "border-top-right-radius: 8px; border-bottom: 1px solid %2; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QLabel[look=\"dialog_title\"] { color: %1; font-size: 14px; font-weight: 600; "
                             "background: transparent; border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QPushButton[look=\"dialog_close\"] { background: transparent; border: none; "
                             "border-radius: 4px; padding: 0px; }"));
    sheet.add(QStringLiteral("QPushButton[look=\"dialog_close\"]:hover { background-color: %1; }").arg(colors.close_hover));
    // Sections paint nothing themselves, so the card's surface shows through them.
    sheet.add(QStringLiteral("QFrame[look=\"dialog_section\"] { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QPushButton[look=\"dialog_primary\"] { background-color: %1; color: %2; border: none; "
                             "border-radius: 4px; padding: 8px 16px; font-weight: 600; }")
                  .arg(t.primary, ON_ACCENT));
    sheet.add(QStringLiteral("QPushButton[look=\"dialog_primary\"]:hover { background-color: %1; }").arg(colors.primary_hover));
    // A pressed button is normally under the pointer as well, and the two rules weigh the same, so
    // this one must follow the hover rule for its colour to show.
    sheet.add(
        QStringLiteral("QPushButton[look=\"dialog_primary\"]:pressed { background-color: %1; }").arg(colors.primary_active));
    sheet.add(QStringLiteral("QPushButton[look=\"dialog_secondary\"] { background-color: transparent; color: %1; "
                             "border: 1px solid %2; border-radius: 4px; padding: 8px 16px; font-weight: 600; }")
                  .arg(t.text_primary, t.border));
    sheet.add(
        QStringLiteral("QPushButton[look=\"dialog_secondary\"]:hover { background-color: %1; }").arg(colors.secondary_hover));
    // focus_ring_declarations supplies only the declarations, as the braces are written here. The
    // rule follows the hover and pressed rules of equal weight, so the focus ring wins for any
    // property they share.
    sheet.add(QStringLiteral("QPushButton[look=\"dialog_primary\"]:focus, QPushButton[look=\"dialog_secondary\"]:focus, "
                             "QPushButton[look=\"dialog_close\"]:focus { %1 }")
                  .arg(focus_ring_declarations(t)));
    sheet.add(QStringLiteral("QLabel#msgText { color: %1; font-size: 14px; line-height: 1.5; background: transparent; "
                             "border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#inputPrompt { color: %1; font-size: 13px; font-weight: 500; "
                             "background: transparent; border: none; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLineEdit#inputField { background-color: %1; color: %2; border: 1px solid %3; "
                             "border-radius: 6px; padding: 10px 14px; font-size: 14px; }")
                  .arg(t.input_bg, t.text_primary, t.border));
    // Only the border changes on focus; fill, text colour and padding still come from the rule
    // above. The border grows from 1px to 2px while the padding stays the same, which leaves the
    // text slightly less room.
    sheet.add(QStringLiteral("QLineEdit#inputField:focus { border: 2px solid %1; }").arg(t.primary));
    return sheet.text();
}

namespace {

// A toast: its card, outlined in its kind's accent, its icon, message and close mark.
void add_toast_looks(StyleSheetText& sheet, const Theme& t)
{
    // Pairs each value of the card's look property with its accent. A new kind of toast needs an
    // entry here, or its card gets neither fill nor outline from this sheet.
    const std::pair<const char*, QString> accents[] = {
        {"success", t.success}, {"error", t.error}, {"warning", t.warning}, {"info", t.primary}};
    for (const auto& [look, accent] : accents) {
        // The accent goes in twice through %3, and border-left must follow border, which would
        // otherwise reset the left side to 1px. For "warning" the selector becomes
        // QFrame#toastCard[look="warning"], with a 1px outline and a 4px left edge, both in
        // t.warning.
        sheet.add(QStringLiteral("QFrame#toastCard[look=\"%1\"] { background-color: %2; border: 1px solid %3; "
                                 "border-left: 4px solid %3; border-radius: 8px; padding: 4px; }")
                      .arg(QLatin1String(look), t.bg_surface, accent));
    }
    sheet.add(QStringLiteral("QLabel#toastIcon { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QLabel#toastMessage { color: %1; font-size: 13px; font-weight: 500; "
                             "background: transparent; border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#toastClose { color: %1; font-size: 13px; font-weight: 600; "
                             "background: transparent; border: none; border-radius: 9px; }")
                  .arg(t.text_secondary));
}

// The notice shown while the on-close backup uploads.
void add_backup_notice_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QDialog#BackupNotice { background: %1; border: 1px solid %2; border-radius: 12px; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QLabel#BackupNoticeHeading { color: %1; background: transparent; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#BackupNoticeNote { color: %1; background: transparent; }").arg(t.text_secondary));
}

// The list pages' bar of bulk actions, shown while rows are ticked.
void add_multi_select_looks(StyleSheetText& sheet, const Theme& t, const ThemeColors& c)
{
    // The bar is filled with the primary colour, which is why the text on it uses ON_ACCENT and
    // not the theme's text colours.
    sheet.add(QStringLiteral("QWidget#MultiSelectToolbar { background: %1; border-radius: 8px; }").arg(t.primary));
    sheet.add(QStringLiteral("QLabel#MultiSelectCount { color: %1; font-size: 14px; font-weight: 600; "
                             "background: transparent; border: none; }")
                  .arg(ON_ACCENT));
    // Translucent white lightens whatever primary colour lies beneath, so the button needs no
    // colour of its own per theme. The hover rule raises the opacity from 0.18 to 0.28.
    sheet.add(QStringLiteral("QPushButton#MultiSelectClear { background: rgba(255,255,255,0.18); color: %1; "
                             "border: 1px solid rgba(255,255,255,0.35); border-radius: 6px; padding: 0 14px; "
                             "font-size: 13px; font-weight: 500; }")
                  .arg(ON_ACCENT));
    sheet.add(QStringLiteral("QPushButton#MultiSelectClear:hover { background: rgba(255,255,255,0.28); }"));
    sheet.add(QStringLiteral("QPushButton#MultiSelectDelete { background: %1; color: %2; border: none; "
                             "border-radius: 6px; padding: 0 16px; font-size: 13px; font-weight: 600; }")
                  .arg(c.bulk_delete_bg, ON_ACCENT));
    sheet.add(QStringLiteral("QPushButton#MultiSelectDelete:hover { background: %1; }").arg(c.bulk_delete_hover));
    // Kept after the hover rule, which has the same weight and also matches while the button is
    // held down.
    sheet.add(QStringLiteral("QPushButton#MultiSelectDelete:pressed { background: %1; }").arg(c.bulk_delete_pressed));
}

// The list pages' date filter: its mode picker, calendar mark, "to" between the dates and the
// clear button, which turns a light red under the pointer in both themes.
void add_date_filter_looks(StyleSheetText& sheet, const Theme& t)
{
    // The right padding of 28px is wider than the 24px drop-down below, so a long entry stops
    // short of the arrow. Widening the drop-down means widening this padding too.
    sheet.add(QStringLiteral("QComboBox#DateFilterMode { background-color: %1; border: 1px solid %2; border-radius: 4px; "
                             "padding: 8px 28px 8px 34px; color: %3; font-size: 14px; }")
                  .arg(t.input_bg, t.border, t.text_primary));
    sheet.add(QStringLiteral("QComboBox#DateFilterMode:hover { border-color: %1; }").arg(t.primary));
    // Positioned from the padding edge, the drop-down lies inside the 1px border, and its right
    // corners repeat the box's 4px radius.
    sheet.add(QStringLiteral("QComboBox#DateFilterMode::drop-down { subcontrol-origin: padding; "
                             "subcontrol-position: top right; width: 24px; border-left: 1px solid %1; "
                             "border-top-right-radius: 4px; border-bottom-right-radius: 4px; }")
                  .arg(t.border));
    sheet.add(QStringLiteral("QComboBox#DateFilterMode::down-arrow { width: 16px; height: 16px; margin-right: 4px; }"));
    sheet.add(QStringLiteral("QLabel#DateFilterIcon { background: transparent; border: none; padding: 0; }"));
    sheet.add(QStringLiteral("QLabel#DateFilterTo { color: %1; font-size: 13px; }").arg(t.text_secondary));
    sheet.add(QStringLiteral("QPushButton#DateFilterClear { background: %1; color: %2; border: 1px solid %3; "
                             "border-radius: 4px; font-size: 13px; font-weight: 600; padding: 0 14px; }")
                  .arg(t.input_bg, t.text_primary, t.border));
    // These three colours are fixed constants and not theme values. Only the border's colour is
    // replaced, so its width stays 1px and the button does not shift under the pointer.
    sheet.add(QStringLiteral("QPushButton#DateFilterClear:hover { background: %1; color: %2; border-color: %3; }")
                  .arg(CLEAR_HOVER_FILL, CLEAR_HOVER_TEXT, CLEAR_HOVER_BORDER));
}

}  // namespace

// The helpers style widgets with different object names, so the order of these calls does not
// decide which rule wins.
void add_toolkit_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_toast_looks(sheet, in.theme);
    add_backup_notice_looks(sheet, in.theme);
    add_multi_select_looks(sheet, in.theme, in.colors);
    add_date_filter_looks(sheet, in.theme);
}
