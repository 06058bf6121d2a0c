/*
 * Gives page and form containers their background by object name, either the theme's main colour
 * or transparent so that what lies behind shows through. The selectors name no widget class, so a
 * container can change class without losing its rule, but its object name must match exactly, case
 * included; a mismatch raises no error and the rule simply stops applying.
 */
#include "ui/style/style_sheet_text.h"
#include "ui/style/widget_rules.h"
#include "ui/theme.h"

void add_page_looks(StyleSheetText& sheet, const StyleInputs& in)
{
    const Theme& t = in.theme;
    sheet.add(QStringLiteral("#TemplateGridPage { background: %1; }").arg(t.bg_main));
    // Transparent is not the same as having no rule: it also overrides a background that a
    // broader, less specific rule would give the container.
    sheet.add(QStringLiteral("#TemplateGrid { background: transparent; }"));
    sheet.add(QStringLiteral("#TestCategoriesPageMain { background: transparent; }"));
    sheet.add(QStringLiteral("#ShortcutsPage { background: transparent; }"));
    sheet.add(QStringLiteral("#AdvancePaymentFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#ProfilePageMain { background: %1; }").arg(t.bg_main));
    sheet.add(QStringLiteral("#ProfileStackedWidget { background: transparent; }"));
    sheet.add(QStringLiteral("#ProfilePwdWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#ReceiptFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#PasswordFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#UserFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#PermissionsFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#TemplateSettingsPage { background: transparent; }"));
    sheet.add(QStringLiteral("#TestFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#ContactPageMain { background: transparent; }"));
    sheet.add(QStringLiteral("#ReportFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#reportFormBody { background: transparent; }"));
    sheet.add(QStringLiteral("#DashboardContent { background: %1; }").arg(t.bg_main));
    // Unlike the containers around it, the overlay is filled, so that it covers what it lies over.
    sheet.add(QStringLiteral("#ChartLoadingOverlay { background: %1; border-radius: 12px; }").arg(t.bg_main));
    sheet.add(QStringLiteral("#SampleFormWidgetInner { background: transparent; }"));
    sheet.add(QStringLiteral("#NewReportWizardForm { background: transparent; }"));
    sheet.add(QStringLiteral("#PatientFormWidgetInner { background: transparent; }"));
}
