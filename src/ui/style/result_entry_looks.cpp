#include "ui/style/result_entry_looks.h"

#include "ui/style/style_sheet_text.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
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

// The sample, centre and doctor pickers: the field, the text in it, the arrow's box and the
// pop-up list. The sample picker paints its own arrow.
void add_report_picker_looks(StyleSheetText& sheet, const Theme& t)
{
    const QString hover = color_tint(t.primary, t.name == QLatin1String("light") ? 0x25 : 0x40);
    sheet.add(QStringLiteral("QComboBox[look=\"report-pick\"] { background: %1; border: 1px solid %2; "
                             "border-radius: 6px; padding: 10px 12px; padding-right: 32px; color: %3; "
                             "font-size: 14px; }")
                  .arg(t.input_bg, t.border, t.text_primary));
    sheet.add(QStringLiteral("QComboBox[look=\"report-pick\"]:hover { border-color: %1; }").arg(t.primary));
    sheet.add(
        QStringLiteral("QComboBox[look=\"report-pick\"]::drop-down { subcontrol-origin: padding; "
                       "subcontrol-position: center right; border: none; width: 28px; padding-right: 4px; }"));
    sheet.add(
        QStringLiteral("QComboBox[look=\"report-pick\"]::down-arrow { width: 16px; height: 16px; "
                       "margin-right: 6px; }"));
    sheet.add(QStringLiteral("QComboBox#ReportSampleCombo::down-arrow { image: none; }"));
    sheet.add(QStringLiteral("QLineEdit[look=\"report-pick-edit\"] { background: transparent; border: none; "
                             "padding: 0px; padding-right: 28px; color: %1; font-size: 14px; }")
                  .arg(t.text_primary));
    sheet.add(QStringLiteral("QAbstractItemView[look=\"report-pick-list\"] { background: %1; color: %2; "
                             "selection-background-color: %3; border: 1px solid %4; border-radius: 4px; "
                             "padding: 4px; outline: none; }")
                  .arg(t.bg_surface, t.text_primary, hover, t.border));
    sheet.add(
        QStringLiteral("QAbstractItemView[look=\"report-pick-list\"]::item { padding: 10px 14px; "
                       "min-height: 32px; border-radius: 4px; }"));
    sheet.add(
        QStringLiteral("QAbstractItemView[look=\"report-pick-list\"]::item:hover { background: %1; }").arg(hover));
    sheet.add(QStringLiteral("QAbstractItemView[look=\"report-pick-list\"]::item:selected { background: %1; "
                             "color: %2; }")
                  .arg(t.primary, ON_ACCENT));
}

// A test's result card. Inside the new-report wizard, whose sheet clears every background, the
// card shows the wizard card's surface colour behind it, the same colour.
void add_result_card_frame_looks(StyleSheetText& sheet, const Theme& t)
{
    sheet.add(QStringLiteral("QFrame[look=\"result-card\"] { background-color: %1; border: 1px solid %2; "
                             "border-radius: 10px; }")
                  .arg(t.bg_surface, t.border));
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
    add_report_picker_looks(sheet, in.theme);
    add_result_card_frame_looks(sheet, in.theme);
    add_report_quick_view_looks(sheet, in.theme);
}
