#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"

namespace {

// The new-report wizard's steps along its top: the one in hand in bold primary, the others in
// secondary text, with arrows between them.
void add_wizard_step_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel[look=\"wizard-step\"] { font-weight: normal; color: %1; font-size: 15px; }"
                             "QLabel[look=\"wizard-step\"][current=\"true\"] { font-weight: bold; color: %2; }")
                  .arg(t.text_secondary, t.primary));
    sheet.add(QStringLiteral("QLabel[look=\"wizard-step-arrow\"] { color: %1; font-size: 15px; }").arg(t.text_secondary));
}

// The wizard's line under its steps, and its captions, heading and hint in secondary text.
void add_wizard_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QWidget#ProgressContainer { background-color: transparent; }"));
    sheet.add(QStringLiteral("QFrame[look=\"wizard-separator\"] { background-color: %1; }").arg(t.border));
    sheet.add(QStringLiteral("QLabel[look=\"wizard-caption\"] { color: %1; font-weight: 500; }"
                             "QLabel[look=\"wizard-heading\"] { color: %1; font-weight: bold; }"
                             "QLabel[look=\"wizard-spaced-caption\"] { color: %1; font-weight: 500; margin-top: 10px; }"
                             "QLabel[look=\"wizard-hint\"] { color: %1; font-style: italic; }")
                  .arg(t.text_secondary));
}

}  // namespace

void add_entry_form_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_wizard_step_looks(sheet, in.theme);
    add_wizard_looks(sheet, in.theme);
}
