#include "app/page_table.h"

#include "pages/advance_payments/advance_payment_dialog.h"
#include "pages/advance_payments/advance_payments_page.h"
#include "pages/clinics/clinics_page.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "pages/contact/contact_page.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/diagnostic_tests/diagnostic_tests_page.h"
#include "pages/doctors/doctors_page.h"
#include "pages/invoice_templates/invoice_templates_page.h"
#include "pages/pathologists/pathologists_page.h"
#include "pages/patients/patients_page.h"
#include "pages/profile/profile_page.h"
#include "pages/receipts/billing_page.h"
#include "pages/report_templates/report_templates_page.h"
#include "pages/reports/reports_page.h"
#include "pages/sample_collectors/sample_collectors_page.h"
#include "pages/samples/samples_page.h"
#include "pages/settings/settings_page.h"
#include "pages/shortcuts/shortcuts_page.h"
#include "pages/test_categories/test_categories_page.h"
#include "pages/user_management/user_management_page.h"
#include "services/template_thumbnails.h"

const QStringList PRECREATE_ORDER{
    QStringLiteral("patients"),          QStringLiteral("reports"),
    QStringLiteral("billing"),           QStringLiteral("samples"),
    QStringLiteral("diagnostic_tests"),  QStringLiteral("test_categories"),
    QStringLiteral("doctors"),           QStringLiteral("clinics"),
    QStringLiteral("pathologists"),      QStringLiteral("collection_centers"),
    QStringLiteral("sample_collectors"), QStringLiteral("settings"),
    QStringLiteral("profile"),           QStringLiteral("shortcuts"),
    QStringLiteral("contact"),           QStringLiteral("user_management"),
    QStringLiteral("receipts"),          QStringLiteral("advance_payments"),
    QStringLiteral("report_templates"),  QStringLiteral("invoice_templates"),
};

PageTable default_page_table()
{
    return {
        {QStringLiteral("dashboard"),
         [](Db& conn, AuthManager& auth_manager) -> QWidget* {
             return new DashboardPage(conn, &auth_manager, [](Db& dialog_conn, QWidget* parent) {
                 AdvancePaymentDialog dialog(dialog_conn, parent);
                 dialog.exec();
             });
         },
         false},
        {QStringLiteral("patients"), [](Db& conn, AuthManager&) -> QWidget* { return new PatientsPage(conn); }, true},
        {QStringLiteral("pathologists"), [](Db& conn, AuthManager&) -> QWidget* { return new PathologistsPage(conn); },
         true},
        {QStringLiteral("clinics"), [](Db& conn, AuthManager&) -> QWidget* { return new ClinicsPage(conn); }, true},
        {QStringLiteral("doctors"), [](Db& conn, AuthManager&) -> QWidget* { return new DoctorsPage(conn); }, true},
        {QStringLiteral("diagnostic_tests"),
         [](Db& conn, AuthManager&) -> QWidget* { return new DiagnosticTestsPage(conn); }, true},
        {QStringLiteral("test_categories"),
         [](Db& conn, AuthManager&) -> QWidget* { return new TestCategoriesPage(conn); }, true},
        {QStringLiteral("reports"), [](Db& conn, AuthManager&) -> QWidget* { return new ReportsPage(conn); }, true},
        {QStringLiteral("billing"),
         [](Db& conn, AuthManager&) -> QWidget* { return new BillingPage(conn, QStringLiteral("billing")); }, true},
        {QStringLiteral("samples"), [](Db& conn, AuthManager&) -> QWidget* { return new SamplesPage(conn); }, true},
        {QStringLiteral("collection_centers"),
         [](Db& conn, AuthManager&) -> QWidget* { return new CollectionCentersPage(conn); }, true},
        {QStringLiteral("sample_collectors"),
         [](Db& conn, AuthManager&) -> QWidget* { return new SampleCollectorsPage(conn); }, true},
        {QStringLiteral("profile"),
         [](Db&, AuthManager& auth_manager) -> QWidget* { return new ProfilePage(auth_manager); }, false},
        {QStringLiteral("settings"), [](Db& conn, AuthManager&) -> QWidget* { return new SettingsPage(conn); }, false},
        {QStringLiteral("shortcuts"), [](Db&, AuthManager&) -> QWidget* { return new ShortcutsPage(); }, false},
        {QStringLiteral("contact"), [](Db& conn, AuthManager&) -> QWidget* { return new ContactPage(conn); }, false},
        {QStringLiteral("receipts"),
         [](Db& conn, AuthManager&) -> QWidget* { return new BillingPage(conn, QStringLiteral("receipts")); }, true},
        {QStringLiteral("advance_payments"),
         [](Db& conn, AuthManager&) -> QWidget* { return new AdvancePaymentsPage(conn); }, true},
        {QStringLiteral("user_management"),
         [](Db&, AuthManager& auth_manager) -> QWidget* { return new UserManagementPage(auth_manager); }, false},
        {QStringLiteral("report_templates"),
         [](Db& conn, AuthManager&) -> QWidget* { return new ReportTemplatesPage(conn, program_thumbnail_source()); },
         false},
        {QStringLiteral("invoice_templates"),
         [](Db& conn, AuthManager&) -> QWidget* { return new InvoiceTemplatesPage(conn, program_thumbnail_source()); },
         false},
    };
}
