/*
 * Builds the sidebar's built-in item list once, during static initialisation; the order written
 * here is the order of the list. Another global object must not read it while it is itself being
 * initialised, since the order between source files is not fixed.
 */
#include "sidebar/sidebar_item.h"

namespace {

// Both strings are read as Latin-1, so a label with characters beyond that set would come out
// garbled.
SidebarItem page(const char* page_id, const char* label)
{
    return {{QString::fromLatin1(page_id), QString::fromLatin1(label)}, false, {}};
}

}  // namespace

const QList<SidebarItem> SIDEBAR_NAV_ITEMS{
    page("dashboard", "Dashboard"),
    page("patients", "Patients"),
    page("samples", "Samples"),
    page("reports", "Reports"),
    page("billing", "Billing & Payments"),
    page("advance_payments", "Advance Payments"),
    page("clinics", "Hospitals"),
    page("doctors", "Doctors"),
    page("pathologists", "Pathologists"),
    page("test_categories", "Test Categories"),
    page("diagnostic_tests", "Diagnostic Tests"),
    page("collection_centers", "Collection Centers"),
    page("sample_collectors", "Collectors"),
    page("user_management", "User Management"),
    page("report_templates", "Report Templates"),
    page("invoice_templates", "Invoice Templates"),
    page("settings", "Settings"),
    page("profile", "Profile"),
};
