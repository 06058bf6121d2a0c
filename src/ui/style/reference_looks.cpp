/*
 * Appends the rules for the pathologist form, image picker, contact page, list pages and
 * commission field to the sheet passed in, and offers one small separate sheet for the contact
 * page's content. In several places a group of names is first made transparent and one of them is
 * then given a fill again by a selector that also names its class. That works because the class
 * adds to the specificity, so such a pair has to keep its class name.
 */
#include "ui/style/area_sheets.h"
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

// The contact page's texts, each look a size, a weight and a colour; the scroll area and its
// content show the page through.
void add_contact_looks(StyleSheetText& sheet, const Theme& t)
{
    // One row of the table below; "look" is the value a label's property must hold to get the
    // row's text style.
    struct Text {
        const char* look;
        int points;
        int weight;
        QString colour;
    };
    // As an example, the contact_phone row becomes a rule for QLabel[look="contact_phone"] with
    // the primary colour, 20pt and weight 700. A new text style needs only a new row.
    const Text texts[] = {
        {"contact_heading", 20, 700, t.text_primary},    {"contact_lead", 11, 400, t.text_secondary},
        {"contact_card_title", 16, 700, t.text_primary}, {"contact_value", 11, 700, t.text_primary},
        {"contact_caption", 11, 500, t.text_secondary},  {"contact_phone", 20, 700, t.primary},
        {"contact_warning", 11, 700, t.warning},
    };
    for (const Text& text : texts) {
        // The two strings go in first as %1 and %2, then the numbers one at a time as %3 and %4,
        // since the form of arg that takes several values accepts only strings.
        sheet.add(QStringLiteral("QLabel[look=\"%1\"] { color: %2; font-family: 'Segoe UI'; font-size: %3pt; "
                                 "font-weight: %4; background: transparent; }")
                      .arg(QLatin1String(text.look), text.colour)
                      .arg(text.points)
                      .arg(text.weight));
    }
    // The scroll area and the widget inside it are separate widgets, so both need to be
    // transparent for the page to show.
    sheet.add(QStringLiteral("QScrollArea#ContactScroll { border: none; background: transparent; }"));
    sheet.add(QStringLiteral("#ContactContent { background: transparent; }"));
}

}  // namespace

// The selector covers what is inside ContactContent but not that widget itself, which
// add_contact_looks handles. With an object name in it, the rule is also more specific than the
// look rules for the labels, whose backgrounds are transparent as well.
QString contact_content_sheet() { return QStringLiteral("#ContactContent * { background: transparent; }"); }

void add_reference_data_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // The pathologist form's signature picker and default flag.
    sheet.add(
        QStringLiteral("QPushButton#SignatureBrowseButton { background-color: %1; border: 1px solid %2; color: %3; "
                       "border-radius: 6px; font-weight: 600; font-size: 14px; }"
                       "QPushButton#SignatureBrowseButton:hover { background-color: %4; border-color: %5; }")
            .arg(t.bg_main, t.border, t.text_primary, t.input_bg, t.primary));
    // The checked and hover rules set the same border colour, so a box that is both checked and
    // hovered looks the same whichever wins.
    sheet.add(QStringLiteral("QCheckBox#DefaultPathologistCheck { color: %1; font-size: 14px; padding: 4px; }"
                             "QCheckBox#DefaultPathologistCheck::indicator { width: 18px; height: 18px; "
                             "border: 2px solid %2; border-radius: 4px; background-color: %3; }"
                             "QCheckBox#DefaultPathologistCheck::indicator:hover { border-color: %4; }"
                             "QCheckBox#DefaultPathologistCheck::indicator:checked { background-color: %4; "
                             "border-color: %4; }")
                  .arg(t.text_primary, in.colors.control_border, t.bg_surface, t.primary));
    // The pathologists list's cells that hold widgets: the default badge and the signature.
    sheet.add(
        QStringLiteral("#DefaultBadgeCell, #DefaultBadge, #SignatureCell, #SignatureThumbnail "
                       "{ background: transparent; }"));
    // The group above has just made this name transparent; adding QLabel makes this rule more
    // specific, so the thumbnail gets its fill while its cell stays clear.
    sheet.add(QStringLiteral("QLabel#SignatureThumbnail { background-color: %1; border: 1px solid %2; "
                             "border-radius: 4px; }")
                  .arg(t.bg_main, t.border));
    // A record's picked image: its choose button.
    sheet.add(QStringLiteral("#UploadChoice, #UploadChoiceButton, #UploadChoiceName { background: transparent; }"));
    // The class name again lifts this rule over the transparent one above, for the button alone.
    sheet.add(QStringLiteral("QPushButton#UploadChoiceButton { background-color: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 6px 16px; color: %3; font-size: 13px; }"
                             "QPushButton#UploadChoiceButton:hover { border-color: %4; background-color: %5; }")
                  .arg(t.input_bg, t.border, t.text_primary, t.primary, t.bg_surface));
    add_contact_looks(sheet, t);
    // Every list page's own ground, its stack and its table's holder show the content area.
    sheet.add(QStringLiteral("[look=\"list_page_ground\"] { background: transparent; }"));
    sheet.add(QStringLiteral("QLabel[look=\"list_cut_notice\"] { color: %1; font-size: 12px; padding: 6px 4px 0 4px; }")
                  .arg(t.text_secondary));
    // The doctor form's commission.
    sheet.add(QStringLiteral("QDoubleSpinBox[look=\"commission_input\"] { background-color: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 10px 12px; color: %3; font-size: 14px; }")
                  .arg(t.input_bg, t.border, t.text_primary));
    // Focus changes two colours and leaves the border's width and the padding to the base rule, so
    // the field keeps its size when it is entered.
    sheet.add(QStringLiteral("QDoubleSpinBox[look=\"commission_input\"]:focus { border-color: %1; background-color: %2; }")
                  .arg(t.primary, t.bg_surface));
}
