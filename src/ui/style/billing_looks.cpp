#include "ui/style/billing_looks.h"

#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QStringList>

namespace {

// How one screen's advance fields look; `scope` is the screen's own container.
struct AdvanceFieldsStyle {
    QString scope;
    QString look;
    QString fill;
    // The date box's padding, room for its calendar button included, and that button's width.
    QString date_padding;
    int date_button_width = 0;
    // The fields are no taller than 38 px.
    bool capped_height = false;
    // The calendar icon stands where the style's arrow would.
    bool date_icon = false;
};

// `types` that carry the look and those inside a box that carries it (a chooser's text line).
QString fields_of(const AdvanceFieldsStyle& style, const QStringList& types, const QString& state)
{
    QStringList selectors;
    for (const QString& type : types) {
        selectors << QStringLiteral("%1 %2[look=\"%3\"]%4").arg(style.scope, type, style.look, state)
                  << QStringLiteral("%1 [look=\"%3\"] %2%4").arg(style.scope, type, style.look, state);
    }
    return selectors.join(QStringLiteral(", "));
}

void add_advance_fields(StyleSheetText& sheet, const Theme& t, const AdvanceFieldsStyle& style)
{
    const auto box = [&](const QString& padding) {
        return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 8px; padding: %3; color: %4; "
                              "font-size: 14px;%5")
            .arg(style.fill, t.border, padding, t.text_primary,
                 style.capped_height ? QStringLiteral(" max-height: 38px;") : QString());
    };
    const QString focus = QStringLiteral("border: 2px solid %1;").arg(t.primary);
    const QStringList texts{QStringLiteral("QComboBox"), QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit")};
    const QStringList date{QStringLiteral("QDateEdit")};
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, texts, {}), box(QStringLiteral("8px 12px"))));
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, texts, QStringLiteral(":focus")), focus));
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, date, {}), box(style.date_padding)));
    sheet.add(QStringLiteral("%1 { %2 }").arg(fields_of(style, date, QStringLiteral(":focus")), focus));
    sheet.add(QStringLiteral("%1 { subcontrol-origin: padding; subcontrol-position: top right; width: %2px; "
                             "border: none; background: transparent; }")
                  .arg(fields_of(style, date, QStringLiteral("::drop-down")))
                  .arg(style.date_button_width));
    if (style.date_icon)
        sheet.add(QStringLiteral("%1 { image: none; }").arg(fields_of(style, date, QStringLiteral("::down-arrow"))));
}

// The dashboard's quick advance dialog: its bars, body, fields and buttons.
void add_advance_dialog_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QDialog#AdvancePaymentDialog { background: %1; }").arg(t.bg_main));
    sheet.add(QStringLiteral("#APDialogHeader { background: %1; border-bottom: 1px solid %2; "
                             "border-top-left-radius: 12px; border-top-right-radius: 12px; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(QStringLiteral("QPushButton#APDialogClose { background: transparent; border: none; "
                             "border-radius: 6px; color: %1; font-size: 16px; padding: 0; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QPushButton#APDialogClose:hover { background: %1; color: %2; }")
                  .arg(t.bg_hover, t.text_primary));
    // The body's frames, and the lists inside its choosers, lie on the page colour.
    sheet.add(QStringLiteral("QFrame#APDialogBody, QFrame#APDialogBody QFrame { background: %1; border: none; }")
                  .arg(t.bg_main));
    sheet.add(QStringLiteral("#APDialogBody QLabel[look=\"advance_dialog_label\"] { color: %1; font-weight: 600; "
                             "font-size: 13px; margin-bottom: 4px; background: transparent; border: none; }")
                  .arg(t.text_secondary));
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
    const QString scope = QStringLiteral("#AdvancePaymentFormWidgetInner");
    sheet.add(QStringLiteral("QLabel#AdvanceFormTitle { font-size: 20px; font-weight: bold; color: %1; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("%1 QLabel[look=\"advance_form_label\"] { color: %2; font-weight: 600; font-size: 14px; "
                             "border: none; background: transparent; }")
                  .arg(scope, t.text_secondary));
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

}  // namespace

void add_billing_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_advance_dialog_looks(sheet, in.theme);
    add_advance_form_looks(sheet, in.theme, in.colors);
}
