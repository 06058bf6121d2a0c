/*
 * Writes the style rules of the advance payment dialog, the advance payments form and the
 * new-receipt form into one StyleSheetText. Colours come from StyleInputs: Theme gives the general
 * palette and ThemeColors a few shades of single controls, and both are filled into rule templates
 * with QString::arg. The two advance screens share one field builder, told apart by an
 * AdvanceFieldsStyle. Selectors hang on object names or on a "look" property, often under the id
 * of the screen's container. Between rules of equal weight the later one wins, so the order of the
 * calls matters inside the receipt form.
 */
#include "ui/style/billing_looks.h"

#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QStringList>

namespace {

// How one screen's advance fields look; `scope` is the screen's own container.
struct AdvanceFieldsStyle {
    // An id selector such as "#APDialogBody". It is put before each selector, so the field rules
    // stop at that container. Initialisers that name these fields must keep the order in which
    // they are declared here.
    QString scope;
    // The value of the widgets' "look" property that picks the fields out, without quotes;
    // fields_of adds those.
    QString look;
    // The fields' background, chosen against the ground they lie on: the dialog's body is bg_main,
    // so its fields use bg_surface.
    QString fill;
    // The date box's padding, room for its calendar button included, and that button's width.
    QString date_padding;
    // In pixels, written into the ::drop-down rule as it stands. A style that leaves it out gets a
    // button of width 0.
    int date_button_width = 0;
    // The fields are no taller than 38 px.
    bool capped_height = false;
    // The calendar icon stands where the style's arrow would.
    bool date_icon = false;
};

// `types` that carry the look and those inside a box that carries it (a chooser's text line).
QString fields_of(const AdvanceFieldsStyle& style, const QStringList& types, const QString& state)
{
    // Each type gives two selectors. For scope "#APDialogBody", type QLineEdit and state ":focus"
    // they are #APDialogBody QLineEdit[look="advance_dialog_field"]:focus and #APDialogBody
    // [look="advance_dialog_field"] QLineEdit:focus. The state has to end each selector, since a
    // comma starts a new one and a state added after the join would reach the last alone.
    QStringList selectors;
    for (const QString& type : types) {
        selectors << QStringLiteral("%1 %2[look=\"%3\"]%4").arg(style.scope, type, style.look, state)
                  << QStringLiteral("%1 [look=\"%3\"] %2%4").arg(style.scope, type, style.look, state);
    }
    return selectors.join(QStringLiteral(", "));
}

// Adds a resting rule and a focus rule for the text fields, the same pair for date boxes, and then
// the date box's button. Text fields and date boxes are kept apart because their padding can
// differ.
void add_advance_fields(StyleSheetText& sheet, const Theme& t, const AdvanceFieldsStyle& style)
{
    const auto box = [&](const QString& padding) {
        // The fifth marker is either the height limit, with its own leading space, or nothing. The
        // limit goes to all field types alike, text edits included.
        return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 8px; padding: %3; color: %4; "
                              "font-size: 14px;%5")
            .arg(style.fill, t.border, padding, t.text_primary,
                 style.capped_height ? QStringLiteral(" max-height: 38px;") : QString());
    };
    // Only the border changes on focus; the :focus state makes the rule weigh more than the
    // resting one, so the 2 px primary line replaces the 1 px one and the rest stays.
    const QString focus = QStringLiteral("border: 2px solid %1;").arg(t.primary);
    const QStringList texts{QStringLiteral("QComboBox"), QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit")};
    const QStringList date{QStringLiteral("QDateEdit")};
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, texts, {}), box(QStringLiteral("8px 12px"))));
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, texts, QStringLiteral(":focus")), focus));
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, date, {}), box(style.date_padding)));
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, date, QStringLiteral(":focus")), focus));
    // The button is placed from the padding edge, so it lies over the right padding of the date
    // box. The selectors are filled in first and the width second: each arg call takes the lowest
    // marker left.
    sheet.add(QStringLiteral("%1 { subcontrol-origin: padding; subcontrol-position: top right; width: %2px; "
                             "border: none; background: transparent; }")
                  .arg(fields_of(style, date, QStringLiteral("::drop-down")))
                  .arg(style.date_button_width));
    // Without this the arrow would be drawn along with the icon.
    if (style.date_icon)
        sheet.add(QStringLiteral("%1 { image: none; }").arg(fields_of(style, date, QStringLiteral("::down-arrow"))));
}

// The dashboard's quick advance dialog: its bars, body, fields and buttons.
void add_advance_dialog_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QDialog#AdvancePaymentDialog { background: %1; }").arg(t.bg_main));
    // The 12 px radii here round the dialog's upper corners; the footer's rule below does the same
    // for the lower ones, so the two have to change together.
    sheet.add(QStringLiteral("#APDialogHeader { background: %1; border-bottom: 1px solid %2; "
                             "border-top-left-radius: 12px; border-top-right-radius: 12px; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QPushButton#APDialogClose { background: transparent; border: none; "
                             "border-radius: 6px; color: %1; font-size: 16px; padding: 0; }")
                  .arg(t.text_secondary));
    // A hover rule of its own is needed: the id in the rule above outweighs a plain
    // QPushButton:hover, which would therefore change nothing here.
    sheet.add(QStringLiteral("QPushButton#APDialogClose:hover { background: %1; color: %2; }")
                  .arg(t.bg_hover, t.text_primary));
    // The body's frames, and the lists inside its choosers, lie on the page colour.
    sheet.add(QStringLiteral("QFrame#APDialogBody, QFrame#APDialogBody QFrame { background: %1; border: none; }")
                  .arg(t.bg_main));
    // QLabel is a QFrame, so the body's rule above matches the labels as well. The look attribute
    // makes this rule the heavier one, and its transparent background wins.
    sheet.add(QStringLiteral("#APDialogBody QLabel[look=\"advance_dialog_label\"] { color: %1; font-weight: 600; "
                             "font-size: 13px; margin-bottom: 4px; background: transparent; border: none; }")
                  .arg(t.text_secondary));
    // capped_height and date_icon are left at false, so these fields have no height limit and keep
    // the style's arrow.
    add_advance_fields(sheet, t,
                       {.scope = QStringLiteral("#APDialogBody"),
                        .look = QStringLiteral("advance_dialog_field"),
                        .fill = t.bg_surface,
                        .date_padding = QStringLiteral("8px 12px"),
                        .date_button_width = 28});
    sheet.add(QStringLiteral("#APDialogFooter { background: %1; border-top: 1px solid %2; "
                             "border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QPushButton#APDialogCancel { background: %1; border: 1px solid %2; border-radius: 8px; "
                             "color: %3; font-weight: 600; font-size: 14px; }")
                  .arg(t.bg_main, t.border, t.text_primary));
    sheet.add(QStringLiteral("QPushButton#APDialogCancel:hover { background: %1; }").arg(t.bg_hover));
}

// The advance payments page's form.
void add_advance_form_looks(StyleSheetText& sheet, const Theme& t, const ThemeColors& d)
{
    // Used for the labels and the fields. The title and the cancel button are found by their own
    // object names instead.
    const QString scope = QStringLiteral("#AdvancePaymentFormWidgetInner");
    sheet.add(QStringLiteral("QLabel#AdvanceFormTitle { font-size: 20px; font-weight: bold; color: %1; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("%1 QLabel[look=\"advance_form_label\"] { color: %2; font-weight: 600; font-size: 14px; "
                             "border: none; background: transparent; }")
                  .arg(scope, t.text_secondary));
    // The right padding of 36 px covers the 32 px calendar button and leaves 4 px between it and
    // the date. A wider button needs more padding too.
    add_advance_fields(sheet, t,
                       {.scope = scope,
                        .look = QStringLiteral("advance_form_field"),
                        .fill = t.bg_main,
                        .date_padding = QStringLiteral("8px 36px 8px 12px"),
                        .date_button_width = 32,
                        .capped_height = true,
                        .date_icon = true});
    sheet.add(QStringLiteral("QPushButton#AdvanceFormCancel { background-color: %1; border: 1px solid %2; "
                             "border-radius: 6px; color: %3; font-weight: bold; font-size: 14px; }")
                  .arg(t.bg_surface, t.border, t.text_primary));
    sheet.add(QStringLiteral("QPushButton#AdvanceFormCancel:hover { background-color: %1; border-color: %2; }")
                  .arg(t.bg_hover, d.advance_cancel_hover_border));
}

// The new-receipt form's texts: each look a colour, a size in px and a weight.
void add_receipt_texts(StyleSheetText& sheet, const QString& scope, const Theme& t, const ThemeColors& d)
{
    struct Text {
        const char* look;
        QString colour;
        int size_px;
        int weight;
    };
    // One row makes one rule: "receipt_grand" becomes a QLabel rule with the primary colour, 22px
    // and weight 700. A new look needs a row here and a label whose "look" property has the same
    // text.
    const Text texts[] = {
        {"receipt_heading", t.text_primary, 20, 700},        {"receipt_section", t.text_primary, 15, 700},
        {"receipt_subtotal", t.text_primary, 16, 600},       {"receipt_grand_caption", t.text_primary, 17, 700},
        {"receipt_grand", t.primary, 22, 700},               {"receipt_advance", d.receipt_advance, 16, 600},
        {"receipt_due_caption", d.receipt_due, 16, 700},     {"receipt_due", d.receipt_due, 17, 700},
        {"receipt_card_number", t.text_primary, 14, 600},    {"receipt_card_detail", t.text_secondary, 11, 400},
        {"receipt_card_price", t.primary, 14, 700},          {"receipt_pay_caption", t.text_secondary, 12, 600},
        {"receipt_total_caption", t.text_secondary, 13, 500}, {"receipt_refusal", t.error, 12, 600},
    };
    for (const Text& text : texts) {
        // The three strings are filled in by one call, then the size takes %4 and the weight %5,
        // so the order of the last two calls matters.
        sheet.add(QStringLiteral("%1 QLabel[look=\"%2\"] { color: %3; font-size: %4px; font-weight: %5; "
                                 "background: transparent; border: none; }")
                      .arg(scope, QLatin1String(text.look), text.colour)
                      .arg(text.size_px)
                      .arg(text.weight));
    }
    // For the looks that do not fit the table because they add italics, padding or the like. The
    // colour is always text_secondary; the caller gives the remaining declarations, each ended by
    // a semicolon.
    const auto label = [&](const char* look, const QString& rule) {
        sheet.add(QStringLiteral("%1 QLabel[look=\"%2\"] { color: %3; %4 }")
                      .arg(scope, QLatin1String(look), t.text_secondary, rule));
    };
    label("receipt_subheading", QStringLiteral("font-size: 12px; border: none;"));
    label("receipt_hint", QStringLiteral("font-size: 11px; font-style: italic; border: none;"));
    label("receipt_symbol", QStringLiteral("font-weight: bold; font-size: 13px; background: transparent; border: none;"));
    label("receipt_plus", QStringLiteral("font-size: 14px; background: transparent; border: none;"));
    label("receipt_advance_ref",
          QStringLiteral("font-size: 10px; font-style: italic; background: transparent; border: none;"));
    label("receipt_none", QStringLiteral("font-style: italic; padding: 20px; border: none; background: transparent;"));
    const QString& mark = d.receipted_mark;
    // One colour in three strengths: the text in full, the border at 0x40 (64 of 255, about a
    // quarter) and the ground at 0x10 (16 of 255, about 6 %). The selector has no scope, so a
    // label of this name takes the look outside the form too.
    sheet.add(QStringLiteral("QLabel#ReceiptedBadge { color: %3; font-size: 10px; font-weight: 700; border: 1px solid %1; "
                             "border-radius: 4px; padding: 2px 6px; background: %2; }")
                  .arg(color_tint(mark, 0x40), color_tint(mark, 0x10), mark));
}

// The form's combo boxes (patient, payment mode, payment status) and the patient search's list.
void add_receipt_choosers(StyleSheetText& sheet, const QString& scope, const Theme& t)
{
    // The tint is 0x18 (24 of 255, about 9 %) for the theme named "light" and 0x25 (37 of 255,
    // about 15 %) for a theme of any other name.
    const QString highlight = color_tint(t.primary, t.name == QLatin1String("light") ? 0x18 : 0x25);
    const QString box = scope + QStringLiteral(" QComboBox[look=\"receipt_combo\"]");
    // padding-right has to follow padding, which sets all four sides and would otherwise put the
    // right one back to 12 px. The 32 px keep the text clear of the drop-down button below, 28 px
    // wide with 4 px of padding.
    sheet.add(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; border-radius: 7px; padding: 8px 12px; "
                             "padding-right: 32px; color: %4; font-size: 13px; max-height: 38px; }")
                  .arg(box, t.input_bg, t.border, t.text_primary));
    sheet.add(QStringLiteral("%1:hover { border-color: %2; }").arg(box, t.primary));
    sheet.add(QStringLiteral("%1:focus { border-color: %2; }").arg(box, t.primary));
    sheet.add(QStringLiteral("%1::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
                             "border: none; width: 28px; padding-right: 4px; }")
                  .arg(box));
    sheet.add(QStringLiteral("%1::down-arrow { width: 14px; height: 14px; margin-right: 4px; }").arg(box));
    // These rules are for the list that drops down from the combo, found as an item view inside
    // it.
    sheet.add(QStringLiteral("%1 QAbstractItemView { background-color: %2; border: 1px solid %3; border-radius: 6px; "
                             "padding: 4px; color: %4; font-size: 13px; selection-background-color: %5; outline: none; }")
                  .arg(box, t.bg_surface, t.border, t.text_primary, highlight));
    sheet.add(QStringLiteral("%1 QAbstractItemView::item { padding: 7px 12px; min-height: 32px; border-radius: 4px; }")
                  .arg(box));
    sheet.add(QStringLiteral("%1 QAbstractItemView::item:hover { background-color: %2; }").arg(box, highlight));
    sheet.add(QStringLiteral("%1 QAbstractItemView::item:selected { background-color: %2; }").arg(box, highlight));
    // The search's list lies inside the patient chooser: its rules outweigh the chooser's.
    const QString popup =
        QStringLiteral("QListView#ReceiptPatientPopup%2, %1 QListView#ReceiptPatientPopup%2").arg(box);
    // popup still holds %2 in both of its selectors, and each use fills it with a subcontrol and
    // state. The empty string here removes the marker, which would otherwise stay in the selector
    // as text. The selector under the combo holds two ids against the chooser's one, which is what
    // makes it heavier; the other one finds the list when it is not inside the combo.
    sheet.add(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; border-radius: 6px; padding: 4px; "
                             "color: %4; font-size: 13px; outline: none; }")
                  .arg(popup.arg(QString()), t.bg_surface, t.border, t.text_primary));
    sheet.add(QStringLiteral("%1 { padding: 8px 14px; min-height: 32px; }").arg(popup.arg(QStringLiteral("::item"))));
    sheet.add(QStringLiteral("%1 { background-color: %2; }").arg(popup.arg(QStringLiteral("::item:hover")), highlight));
    sheet.add(
        QStringLiteral("%1 { background-color: %2; }").arg(popup.arg(QStringLiteral("::item:selected")), highlight));
}

// The new-receipt form: its two columns, rules, report cards, totals and cancel button.
void add_receipt_form_looks(StyleSheetText& sheet, const Theme& t, const ThemeColors& d)
{
    // Handed on to the text and chooser builders, so their looks hold inside this container.
    const QString scope = QStringLiteral("#ReceiptFormWidgetInner");
    // The columns show the card through; the list of reports and the grand total have grounds of their own.
    sheet.add(QStringLiteral("#ReceiptLeftColumn, #ReceiptLeftColumn * { background: transparent; }"));
    // The * reaches all descendants but adds no weight: the rule counts as one id. Whatever needs
    // a ground of its own in a column must weigh more, or weigh the same and come later.
    sheet.add(QStringLiteral("#ReceiptRightColumn, #ReceiptRightColumn * { background: transparent; }"));
    // The lines grid is a plain table view, so the list tables' rule does not reach it.
    sheet.add(QStringLiteral("QTableView#ReceiptItemsTable { border-radius: 0px; selection-background-color: %1; "
                             "selection-color: %2; }")
                  .arg(t.name == QLatin1String("light") ? QStringLiteral("rgba(11, 94, 215, 0.10)")
                                                        : QStringLiteral("rgba(59, 130, 246, 0.10)"),
                       t.text_primary));
    // Takes borders away as well as grounds, from the discount's container and from what lies
    // inside it.
    sheet.add(QStringLiteral("#ReceiptDiscount, #ReceiptDiscount * { background: transparent; border: none; }"));
    // These selectors are one id each, just as heavy as the columns' rules, and win by coming
    // after them. Moved above, the grand total would lose its tint, 0x0D or about 5 % of the
    // primary colour.
    sheet.add(QStringLiteral("#ReceiptGrandCard, #ReceiptGrandCaption, #ReceiptGrandValue { background: %1; "
                             "border-radius: 8px; border: none; }")
                  .arg(color_tint(t.primary, 0x0D)));
    sheet.add(QStringLiteral("QScrollArea#ReceiptReportsScroll { background: %1; border: 1.5px solid %2; "
                             "border-radius: 10px; }")
                  .arg(t.bg_surface, t.border));
    // In a scroll area the first QWidget is the viewport and the second the content set on it. The
    // content is cleared so that the ground given to the area shows behind the cards.
    sheet.add(QStringLiteral("QScrollArea#ReceiptReportsScroll > QWidget > QWidget { background: transparent; }"));
    sheet.add(QStringLiteral("QScrollArea#ReceiptTotalsScroll { background: transparent; border: none; }"));
    sheet.add(QStringLiteral("QScrollArea#ReceiptTotalsScroll > QWidget > QWidget { background: transparent; }"));
    // The separating lines are frames filled with a colour, not drawn borders; their thickness is
    // not set here.
    sheet.add(QStringLiteral("%1 QFrame[look=\"receipt_rule\"] { background: %2; border: none; }").arg(scope, t.border));
    sheet.add(QStringLiteral("%1 QFrame[look=\"receipt_grand_rule\"] { background: %2; border: none; }")
                  .arg(scope, t.primary));
    // Translucent primary tints as rgba(): an alpha appended to "#RRGGBB" reads as #AARRGGBB.
    const QString card = QStringLiteral("#ReceiptLeftColumn ReportCardWidget");
    // The cards are told apart by their "checked" property. Qt looks at properties when it
    // polishes a widget, so a card whose value changes has to be polished again to change its
    // look.
    sheet.add(QStringLiteral("%1[checked=\"false\"] { background: %2; border: 1.5px solid %3; border-radius: 8px; }")
                  .arg(card, t.bg_surface, t.border));
    // Names the unchecked state, so a checked card keeps its full primary border and stronger tint
    // under the pointer.
    sheet.add(QStringLiteral("%1[checked=\"false\"]:hover { border-color: %2; background: %3; }")
                  .arg(card, color_tint(t.primary, 0x80), color_tint(t.primary, 0x06)));
    sheet.add(QStringLiteral("%1[checked=\"true\"] { background: %2; border: 1.5px solid %3; border-radius: 8px; }")
                  .arg(card, color_tint(t.primary, 0x12), t.primary));
    add_receipt_texts(sheet, scope, t, d);
    add_receipt_choosers(sheet, scope, t);
    sheet.add(QStringLiteral("QPushButton#ReceiptCancel { background: transparent; border: 1.5px solid %1; "
                             "border-radius: 8px; color: %2; font-weight: 600; font-size: 14px; }")
                  .arg(t.border, t.text_primary));
    // Repeats the border colour as well as the ground, since a hover rule replaces just what it
    // declares.
    sheet.add(QStringLiteral("QPushButton#ReceiptCancel:hover { background: %1; border-color: %2; }")
                  .arg(t.bg_hover, d.receipt_cancel_hover_border));
}

}  // namespace

// Each of the three builders names the ids of its own screen. The dialog's builder takes no
// ThemeColors: the general palette is enough for it.
void add_billing_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_advance_dialog_looks(sheet, in.theme);
    add_advance_form_looks(sheet, in.theme, in.colors);
    add_receipt_form_looks(sheet, in.theme, in.colors);
}
