#include "app/page_table.h"

#include "operations/common/services.h"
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
         [](Services& services, AuthManager& auth_manager) -> QWidget* {
             return new DashboardPage(services.dashboard, &auth_manager, [&services](QWidget* parent) {
                 AdvancePaymentDialog dialog(services.advances, parent);
                 dialog.exec();
             });
         },
         false},
        {QStringLiteral("patients"),
         [](Services& services, AuthManager&) -> QWidget* { return new PatientsPage(services); }, true},
        {QStringLiteral("pathologists"),
         [](Services& services, AuthManager&) -> QWidget* { return new PathologistsPage(services.pathologists); },
         true},
        {QStringLiteral("clinics"),
         [](Services& services, AuthManager&) -> QWidget* { return new ClinicsPage(services); }, true},
        {QStringLiteral("doctors"),
         [](Services& services, AuthManager&) -> QWidget* { return new DoctorsPage(services); }, true},
        {QStringLiteral("diagnostic_tests"),
         [](Services& services, AuthManager&) -> QWidget* {
             return new DiagnosticTestsPage(services.diagnostic_tests);
         },
         true},
        {QStringLiteral("test_categories"),
         [](Services& services, AuthManager&) -> QWidget* { return new TestCategoriesPage(services.test_categories); },
         true},
        {QStringLiteral("reports"),
         [](Services& services, AuthManager&) -> QWidget* { return new ReportsPage(services); }, true},
        {QStringLiteral("billing"),
         [](Services& services, AuthManager&) -> QWidget* {
             return new BillingPage(services.receipts, QStringLiteral("billing"));
         },
         true},
        {QStringLiteral("samples"),
         [](Services& services, AuthManager&) -> QWidget* { return new SamplesPage(services); }, true},
        {QStringLiteral("collection_centers"),
         [](Services& services, AuthManager&) -> QWidget* { return new CollectionCentersPage(services); }, true},
        {QStringLiteral("sample_collectors"),
         [](Services& services, AuthManager&) -> QWidget* {
             return new SampleCollectorsPage(services.sample_collectors);
         },
         true},
        {QStringLiteral("profile"),
         [](Services&, AuthManager& auth_manager) -> QWidget* { return new ProfilePage(auth_manager); }, false},
        {QStringLiteral("settings"),
         [](Services& services, AuthManager&) -> QWidget* { return new SettingsPage(services); }, false},
        {QStringLiteral("shortcuts"), [](Services&, AuthManager&) -> QWidget* { return new ShortcutsPage(); }, false},
        {QStringLiteral("contact"),
         [](Services& services, AuthManager&) -> QWidget* { return new ContactPage(services.settings); }, false},
        {QStringLiteral("receipts"),
         [](Services& services, AuthManager&) -> QWidget* {
             return new BillingPage(services.receipts, QStringLiteral("receipts"));
         },
         true},
        {QStringLiteral("advance_payments"),
         [](Services& services, AuthManager&) -> QWidget* { return new AdvancePaymentsPage(services.advances); }, true},
        {QStringLiteral("user_management"),
         [](Services& services, AuthManager& auth_manager) -> QWidget* {
             return new UserManagementPage(services, auth_manager);
         },
         false},
        {QStringLiteral("report_templates"),
         [](Services& services, AuthManager&) -> QWidget* {
             return new ReportTemplatesPage(services, program_thumbnail_source());
         },
         false},
        {QStringLiteral("invoice_templates"),
         [](Services& services, AuthManager&) -> QWidget* {
             return new InvoiceTemplatesPage(services, program_thumbnail_source());
         },
         false},
    };
}
