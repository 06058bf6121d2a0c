/*
 * Styles the report form's title and its captions through the look property the labels carry,
 * writing the theme's colours in as text, so the sheet has to be built again before another theme
 * shows.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"

void add_report_form_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(QStringLiteral("QLabel[look=\"report-form-title\"] { font-size: 20px; font-weight: bold; color: %1; }")
                  .arg(t.text_primary));
    sheet.add(
        QStringLiteral("QLabel[look=\"report-field-caption\"] { color: %1; font-weight: 500; }").arg(t.text_secondary));
    // The remarks' caption keeps some room from the result cards above it.
    sheet.add(
        QStringLiteral("QLabel[look=\"report-remarks-caption\"] { color: %1; font-weight: 500; margin-top: 10px; }")
            .arg(t.text_secondary));
}
