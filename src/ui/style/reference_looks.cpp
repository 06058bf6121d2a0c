#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

void add_reference_data_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    // The pathologist form's signature picker and default flag.
    sheet.add(
        QStringLiteral("QPushButton#SignatureBrowseButton { background-color: %1; border: 1px solid %2; color: %3; "
                       "border-radius: 6px; font-weight: 600; font-size: 14px; }"
                       "QPushButton#SignatureBrowseButton:hover { background-color: %4; border-color: %5; }")
            .arg(t.bg_main, t.border, t.text_primary, t.input_bg, t.primary));
    sheet.add(QStringLiteral("QCheckBox#DefaultPathologistCheck { color: %1; font-size: 14px; padding: 4px; }"
                             "QCheckBox#DefaultPathologistCheck::indicator { width: 18px; height: 18px; "
                             "border: 2px solid %2; border-radius: 4px; background-color: %3; }"
                             "QCheckBox#DefaultPathologistCheck::indicator:hover { border-color: %4; }"
                             "QCheckBox#DefaultPathologistCheck::indicator:checked { background-color: %4; "
                             "border-color: %4; }")
                  .arg(t.text_primary, in.colors.control_border, t.bg_surface, t.primary));
    // The pathologists list's cells that hold widgets: the default badge and the signature.
    sheet.add(
        QStringLiteral("#DefaultBadgeCell, #DefaultBadgeCell *, #SignatureCell, #SignatureCell * "
                       "{ background: transparent; }"));
    sheet.add(QStringLiteral("QLabel#SignatureThumbnail { background-color: %1; border: 1px solid %2; "
                             "border-radius: 4px; }")
                  .arg(t.bg_main, t.border));
    // A record's picked image: its choose button.
    sheet.add(QStringLiteral("#UploadChoice, #UploadChoice * { background: transparent; }"));
    sheet.add(QStringLiteral("QPushButton#UploadChoiceButton { background-color: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 6px 16px; color: %3; font-size: 13px; }"
                             "QPushButton#UploadChoiceButton:hover { border-color: %4; background-color: %5; }")
                  .arg(t.input_bg, t.border, t.text_primary, t.primary, t.bg_surface));
}
