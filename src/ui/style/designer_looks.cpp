#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

namespace {

// The library's grid of template cards and the header above it.
void add_library_grid_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QFrame#TemplateRule { background: %1; }").arg(t.border));
    sheet.add(QStringLiteral("QWidget#ReportTemplatesPage, QWidget#InvoiceSettingsPage { background: %1; }")
                  .arg(t.bg_main));
    sheet.add(
        QStringLiteral("QFrame#TemplatePageHeader, #TemplatePageTitle, #TemplatePageDescription, "
                       "#TemplateNewButton { background: transparent; }"));
    sheet.add(QStringLiteral("#TemplatePageHeader QLabel#TemplatePageTitle { color: %1; background: transparent; "
                             "font-size: 18pt; font-weight: bold; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("#TemplatePageHeader QLabel#TemplatePageDescription { color: %1; "
                             "background: transparent; font-size: 12pt; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QScrollArea#TemplateCardGrid, #TemplateCardGrid QScrollArea { background: transparent; }"));
    sheet.add(QStringLiteral("QLabel#TemplateGridEmpty { color: %1; font-size: 13pt; }").arg(t.text_secondary));
}

// The bar over a template's designer: back, the name and save.
void add_designer_bar_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QPushButton#TemplateBackButton { background: transparent; border: 1px solid %1; "
                             "border-radius: 6px; color: %2; padding: 0px 12px; }"
                             "QPushButton#TemplateBackButton:hover { background-color: %3; }")
                  .arg(t.border, t.text_primary, t.bg_hover));
    sheet.add(QStringLiteral("QLabel#TemplateNameCaption { color: %1; font-size: 10pt; "
                             "font-weight: 600; background: transparent; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QLineEdit#TemplateNameInput { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 0 10px; color: %3; font-size: 12px; }"
                             "QLineEdit#TemplateNameInput:focus { border: 2px solid %4; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    sheet.add(QStringLiteral("QPushButton#TemplateSaveButton { background: %1; color: %3; "
                             "border: none; border-radius: 6px; font-size: 10pt; font-weight: 600; padding: 0 12px; }"
                             "QPushButton#TemplateSaveButton:hover { background: %2; }")
                  .arg(t.primary, color_tint(t.primary, 0xE6), ON_ACCENT));
}

// The dialog of a template's pictures and their sizes. The scroll's content, and what it holds
// without a look of its own, shows the dialog through.
void add_image_settings_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QDialog#TemplateImageSettings { background-color: %1; border-radius: 12px; }"
                             "#TemplateImageSettings QLabel { background: transparent; border: none; }")
                  .arg(t.bg_surface));
    sheet.add(QStringLiteral("QScrollArea#TemplateImageScroll, #TemplateImageScroll * { background: transparent; }"));
    sheet.add(QStringLiteral("#TemplateImageSettings QLabel#TemplateImagePreview { background: %1; "
                             "border: 1px solid %2; border-radius: 6px; color: %3; font-size: 10px; }")
                  .arg(t.bg_main, t.border, t.text_secondary));
    sheet.add(QStringLiteral("QLabel#TemplateImagePath { color: %1; font-size: 11px; }")
                  .arg(t.text_secondary));
    sheet.add(QStringLiteral("QSpinBox#TemplateImageSpin { background: %1; border: 1px solid %2; border-radius: 4px; "
                             "padding: 0 4px; color: %3; font-size: 12px; }"
                             "QSpinBox#TemplateImageSpin:focus { border: 1px solid %4; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    sheet.add(QStringLiteral("QCheckBox#TemplateFieldBox { color: %1; font-size: 12px; spacing: 5px; "
                             "background: transparent; }"
                             "QCheckBox#TemplateFieldBox::indicator { width: 16px; height: 16px; border-radius: 3px; "
                             "border: 1.5px solid %2; background: %3; }"
                             "QCheckBox#TemplateFieldBox::indicator:checked { background: %4; border-color: %4; "
                             "image: none; }"
                             "QCheckBox#TemplateFieldBox::indicator:hover { border-color: %4; }")
                  .arg(t.text_primary, theme_colors(t).control_border, t.input_bg, t.primary));
    sheet.add(QStringLiteral("QLineEdit#InvoiceImagePath { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 0 12px; color: %3; font-size: 13px; }"
                             "QLineEdit#InvoiceImagePath:focus { border: 2px solid %4; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
    sheet.add(QStringLiteral("QSpinBox#InvoiceImageSpin { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 0 10px; color: %3; font-size: 13px; }"
                             "QSpinBox#InvoiceImageSpin:focus { border: 2px solid %4; }"
                             "QSpinBox#InvoiceImageSpin::up-button, QSpinBox#InvoiceImageSpin::down-button "
                             "{ width: 20px; border: none; }")
                  .arg(t.input_bg, t.input_border, t.text_primary, t.primary));
}

// The preview dialogs of a template, and the scroll the invoice designer sits in.
void add_preview_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel#TemplatePreviewFailure { color: %1; font-size: 13px; }").arg(t.text_secondary));
    sheet.add(QStringLiteral("QScrollArea#InvoiceDesignerScroll { background: %1; border: none; }"
                             "#InvoiceDesignerScroll QScrollBar:vertical { background: transparent; width: 8px; "
                             "margin: 0; }"
                             "#InvoiceDesignerScroll QScrollBar::handle:vertical { background: %2; "
                             "border-radius: 4px; min-height: 30px; }"
                             "#InvoiceDesignerScroll QScrollBar::add-line:vertical, "
                             "#InvoiceDesignerScroll QScrollBar::sub-line:vertical { height: 0; }"
                             "#InvoiceDesignerScroll QScrollBar:horizontal { background: transparent; height: 8px; "
                             "margin: 0; }"
                             "#InvoiceDesignerScroll QScrollBar::handle:horizontal { background: %2; "
                             "border-radius: 4px; min-width: 30px; }"
                             "#InvoiceDesignerScroll QScrollBar::add-line:horizontal, "
                             "#InvoiceDesignerScroll QScrollBar::sub-line:horizontal { width: 0; }")
                  .arg(t.bg_main, t.border));
}

}  // namespace

void add_designer_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_library_grid_looks(sheet, in.theme);
    add_designer_bar_looks(sheet, in.theme);
    add_image_settings_looks(sheet, in.theme);
    add_preview_looks(sheet, in.theme);
}
