/*
 * Gives the template library's cards and its primary button their rules, all matched by object
 * name and filled from one theme. The public function only hands that theme to the card helper,
 * which appends text to the shared sheet.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

namespace {

// A template's card in the libraries: its frame (outlined in the primary colour when it is the
// default), name, "Default" badge and picture, and the header's New Template button.
void add_template_card_looks(StyleSheetText& sheet, const Theme& t)
{
    // The default and hover selectors weigh more than the plain card rule and change only
    // border-color, so the 2px width stays and nothing shifts. A hovered ordinary card gets the
    // same outline as the default one.
    sheet.add(QStringLiteral("QFrame#TemplateCard { background-color: %1; border-radius: 12px; "
                             "border: 2px solid %2; }"
                             "QFrame#TemplateCard[look=\"default\"] { border-color: %3; }"
                             "QFrame#TemplateCard:hover { border-color: %3; }")
                  .arg(t.bg_surface, t.border, t.primary));
    sheet.add(QStringLiteral("QLabel#TemplateCardName { color: %1; background: transparent; border: none; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QLabel#TemplateCardBadge { background-color: %1; color: %2; border-radius: 10px; "
                             "padding: 2px 8px; font-size: 10px; font-weight: 700; border: none; }")
                  .arg(t.primary, ON_ACCENT));
    sheet.add(QStringLiteral("QLabel#TemplateCardPicture { background-color: %1; border-radius: 8px; "
                             "border: 1px solid %2; color: %3; font-size: 11px; }")
                  .arg(t.bg_main, t.border, t.text_secondary));
    // A pressed button is normally hovered too, and both rules weigh the same, so the later one
    // wins. Pressed must stay after hover to bring back the primary colour.
    sheet.add(QStringLiteral("QPushButton#TemplatePrimaryButton { background-color: %1; color: white; border: none; "
                             "border-radius: 8px; padding: 0px 16px; }"
                             "QPushButton#TemplatePrimaryButton:hover { background-color: %2; }"
                             "QPushButton#TemplatePrimaryButton:pressed { background-color: %1; }")
                  .arg(t.primary, t.secondary));
}

}  // namespace

void add_report_pages_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_template_card_looks(sheet, in.theme);
}
