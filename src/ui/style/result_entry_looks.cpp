#include "ui/style/result_entry_looks.h"

#include "ui/style/style_sheet_text.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

namespace {

// The form scrolls over its card; the scroll bars and fields keep their own looks.
void add_report_form_scroll_looks(StyleSheetText& sheet)
{
    sheet.add(QStringLiteral("QScrollArea#ReportFormScroll { background: transparent; }"));
}

// The pathologist field is a button drawn as an input, with a painted arrow instead of Qt's.
void add_pathologist_picker_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QPushButton#ReportPathologistButton { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 10px 30px 10px 12px; color: %3; font-size: 14px; "
                             "text-align: left; }")
                  .arg(t.input_bg, t.border, t.text_primary));
    sheet.add(QStringLiteral("QPushButton#ReportPathologistButton:hover { border-color: %1; }").arg(t.primary));
    sheet.add(QStringLiteral("QPushButton#ReportPathologistButton::menu-indicator { width: 0px; }"));
    sheet.add(QStringLiteral("QMenu#ReportPathologistMenu { background: %1; border: 1px solid %2; border-radius: 6px; "
                             "padding: 4px; }")
                  .arg(t.bg_surface, t.border));
    sheet.add(
        QStringLiteral("QMenu#ReportPathologistMenu::item { padding: 8px 16px; color: %1; }").arg(t.text_primary));
    sheet.add(QStringLiteral("QMenu#ReportPathologistMenu::item:selected { background: %1; }")
                  .arg(color_tint(t.primary, 0x20)));
    sheet.add(QStringLiteral("QMenu#ReportPathologistMenu::indicator { width: 16px; height: 16px; }"));
}

// The quick view's summary box above the results.
void add_report_quick_view_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QLabel#ReportQuickSummary { background: %1; padding: 15px; border-radius: 8px; }")
                  .arg(t.bg_surface));
}

}  // namespace

void add_result_entry_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    add_report_form_scroll_looks(sheet);
    add_pathologist_picker_looks(sheet, in.theme);
    add_report_quick_view_looks(sheet, in.theme);
}
