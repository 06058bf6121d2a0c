#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

// No rule here gives a colour behind a widget: the new-report wizard lays the result cards over a
// transparent sheet of its own, and that outweighs any background the application sheet gives.
namespace {

// A test's result card: the arrow and name on its accent header, and the interpretation icon.
void add_result_card_looks(StyleSheetText& sheet)
{
    sheet.add(QStringLiteral("QPushButton[look=\"result-card-arrow\"] { background: transparent; border: none; "
                             "color: %1; font-size: 11px; font-weight: bold; }")
                  .arg(ON_ACCENT));
    sheet.add(QStringLiteral("QLabel[look=\"result-card-title\"] { color: %1; font-weight: 700; font-size: 14px; "
                             "background: transparent; border: none; letter-spacing: 0.5px; }")
                  .arg(ON_ACCENT));
    sheet.add(QStringLiteral("QLabel[look=\"result-card-interpretation-icon\"] { background: transparent; "
                             "border: none; }"));
}

// The form's summary of the chosen tests; a card's rows: the column captions, a parameter group's
// arrow and name, a description's name and the hint when no test has parameters.
void add_result_rows_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"result-column-caption\"] { color: %1; font-size: 11px; font-weight: 700; "
                             "text-transform: uppercase; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QPushButton[look=\"result-group-arrow\"] { background: transparent; border: none; "
                             "color: %1; font-size: 10px; font-weight: bold; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QLabel[look=\"result-group-name\"] { color: %1; font-weight: 700; font-size: 12px; "
                             "letter-spacing: 0.5px; border: none; background: transparent; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QLabel[look=\"result-description-name\"] { color: %1; font-weight: 700; "
                             "font-size: 13px; margin-bottom: 2px; }")
                  .arg(t.primary));
    sheet.add(QStringLiteral("QLabel[look=\"report-tests-summary\"] { font-size: 13px; color: %1; line-height: 1.4; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel[look=\"result-no-parameters\"] { color: %1; font-style: italic; padding: 10px; }")
                  .arg(t.text_secondary));
}

// A titre grid's caption above its antigens, and an antigen's name.
void add_titration_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"titration-antigen-caption\"] { font-size: 11px; font-weight: 700; "
                             "color: %1; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLabel[look=\"titration-antigen\"] { font-size: 13px; font-weight: 600; color: %1; }")
                  .arg(t.text_primary));
}

}  // namespace

void add_report_entry_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_result_card_looks(sheet);
    add_result_rows_looks(sheet, in.theme);
    add_titration_looks(sheet, in.theme);
}
