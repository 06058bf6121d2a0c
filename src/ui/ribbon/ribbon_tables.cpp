/*
 * Holds the ribbon's navigation as two constant tables: the entries of each tab, and the tab of
 * each page. The ribbon builds its buttons from the first and looks up the second to find the tab
 * to select for a page. Tab names link the two and must be spelled the same in both.
 */
#include "ui/ribbon/ribbon_tables.h"

namespace {

// Labels are read as UTF-8, so they may hold any character; icon names and page ids are limited to
// Latin-1.
NavItem item(const char* icon_name, const char* label, const char* page_id)
{
    return {QString::fromLatin1(icon_name), QString::fromUtf8(label), QString::fromLatin1(page_id)};
}

}  // namespace

// The icon name and the page id may differ, as in "man" for "sample_collectors". The icon name
// picks the picture and the gradient; the page id is what navigation and access checks use.
const TabNavItems TAB_NAV_ITEMS{
    {QStringLiteral("Home"), {item("dashboard", "Dashboard", "dashboard"), item("keyboard", "Shortcuts", "shortcuts")}},
    {QStringLiteral("Records"),
     {item("clinics", "Hospitals", "clinics"), item("doctors", "Doctors", "doctors"),
      item("pathologists", "Pathologists", "pathologists"), item("collection_centers", "Centers", "collection_centers"),
      item("man", "Collectors", "sample_collectors"), item("patients", "Patients", "patients")}},
    {QStringLiteral("Test Management"),
     {item("diagnostic_tests", "Tests", "diagnostic_tests"), item("test_categories", "Categories", "test_categories"),
      item("samples", "Samples", "samples"), item("reports", "Reports", "reports")}},
    {QStringLiteral("Billing"),
     {item("receipt", "Receipts", "receipts"), item("moneybag", "Advance Payments", "advance_payments")}},
    {QStringLiteral("Settings"),
     {item("settings", "Settings", "settings"), item("profile", "Profile", "profile"),
      item("users-group", "Users & Roles", "user_management"), item("logout", "Logout", "logout")}},
};

// Not simply the first table reversed. "report_templates" and "invoice_templates" select Settings
// without having an entry there, while "logout" has an entry but no tab: 18 entries less one plus
// two gives these 19 rows.
const QHash<QString, QString> PAGE_TO_TAB{
    {QStringLiteral("dashboard"), QStringLiteral("Home")},
    {QStringLiteral("shortcuts"), QStringLiteral("Home")},
    {QStringLiteral("clinics"), QStringLiteral("Records")},
    {QStringLiteral("doctors"), QStringLiteral("Records")},
    {QStringLiteral("pathologists"), QStringLiteral("Records")},
    {QStringLiteral("collection_centers"), QStringLiteral("Records")},
    {QStringLiteral("sample_collectors"), QStringLiteral("Records")},
    {QStringLiteral("patients"), QStringLiteral("Records")},
    {QStringLiteral("diagnostic_tests"), QStringLiteral("Test Management")},
    {QStringLiteral("test_categories"), QStringLiteral("Test Management")},
    {QStringLiteral("samples"), QStringLiteral("Test Management")},
    {QStringLiteral("reports"), QStringLiteral("Test Management")},
    {QStringLiteral("receipts"), QStringLiteral("Billing")},
    {QStringLiteral("advance_payments"), QStringLiteral("Billing")},
    {QStringLiteral("settings"), QStringLiteral("Settings")},
    {QStringLiteral("profile"), QStringLiteral("Settings")},
    {QStringLiteral("user_management"), QStringLiteral("Settings")},
    {QStringLiteral("report_templates"), QStringLiteral("Settings")},
    {QStringLiteral("invoice_templates"), QStringLiteral("Settings")},
};
