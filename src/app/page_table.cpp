#include "app/page_table.h"

#include "app/page_title.h"
#include "pages/clinics/clinics_page.h"
#include "pages/diagnostic_tests/diagnostic_tests_page.h"
#include "pages/doctors/doctors_page.h"
#include "pages/pathologists/pathologists_page.h"
#include "pages/patients/patients_page.h"
#include "pages/placeholder/placeholder_page.h"
#include "pages/receipts/billing_page.h"
#include "pages/reports/reports_page.h"
#include "pages/samples/samples_page.h"
#include "pages/settings/settings_page.h"
#include "pages/shortcuts/shortcuts_page.h"
#include "pages/test_categories/test_categories_page.h"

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

namespace {

PageEntry placeholder(const QString& id, bool data_entry)
{
    return {id, [id](Db&, AuthManager&) -> QWidget* { return new PlaceholderPage(page_title(id)); }, data_entry};
}

}  // namespace

PageTable default_page_table()
{
    return {
        placeholder(QStringLiteral("dashboard"), false),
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
        placeholder(QStringLiteral("collection_centers"), true),
        placeholder(QStringLiteral("sample_collectors"), true),
        placeholder(QStringLiteral("profile"), false),
        {QStringLiteral("settings"), [](Db& conn, AuthManager&) -> QWidget* { return new SettingsPage(conn); }, false},
        {QStringLiteral("shortcuts"), [](Db&, AuthManager&) -> QWidget* { return new ShortcutsPage(); }, false},
        placeholder(QStringLiteral("contact"), false),
        {QStringLiteral("receipts"),
         [](Db& conn, AuthManager&) -> QWidget* { return new BillingPage(conn, QStringLiteral("receipts")); }, true},
        placeholder(QStringLiteral("advance_payments"), true),
        placeholder(QStringLiteral("user_management"), false),
        placeholder(QStringLiteral("report_templates"), false),
        placeholder(QStringLiteral("invoice_templates"), false),
    };
}
