#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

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

// The sample and report forms' outlined Close or Cancel, and the sample form's notes.
void add_entry_form_field_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QPushButton[look=\"entry-form-cancel\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; color: %3; font-weight: bold; font-size: 14px; }"
                             "QPushButton[look=\"entry-form-cancel\"]:hover { background: %4; border-color: %5; }")
                  .arg(t.bg_surface, t.border, t.text_primary, t.bg_hover, FORM_CLOSE_HOVER_BORDER));
    sheet.add(QStringLiteral("QTextEdit[look=\"sample-notes\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 10px 12px; color: %3; font-size: 14px; }"
                             "QTextEdit[look=\"sample-notes\"]:hover { border-color: %4; }")
                  .arg(t.input_bg, t.border, t.text_primary, t.primary));
}

// The wizard's last step scrolls without a frame.
void add_wizard_scroll_looks(StyleSheetText& sheet)
{
    sheet.add(QStringLiteral("QScrollArea#WizardReportScroll { border: none; background-color: transparent; }"));
}

// The AI note's status beside its button: grey at rest, then the colour of how the run went.
void add_ai_note_status_looks(StyleSheetText& sheet)
{
    sheet.add(QStringLiteral("QLabel[look=\"ai-note-status\"] { font-size: 11px; color: %1; font-style: italic; }"
                             "QLabel[look=\"ai-note-status\"][state=\"streaming\"] { color: %2; }"
                             "QLabel[look=\"ai-note-status\"][state=\"written\"] { color: %3; }"
                             "QLabel[look=\"ai-note-status\"][state=\"failed\"] { color: %4; }")
                  .arg(AI_NOTE_RESTING, AI_NOTE_STREAMING, AI_NOTE_WRITTEN, AI_NOTE_FAILED));
}

}  // namespace

void add_entry_form_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_wizard_step_looks(sheet, in.theme);
    add_wizard_looks(sheet, in.theme);
    add_entry_form_field_looks(sheet, in.theme);
    add_wizard_scroll_looks(sheet);
    add_ai_note_status_looks(sheet);
}
