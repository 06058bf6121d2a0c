#pragma once

#include "operations/reports/report_header.h"
#include "operations/reports/stored_report_pages.h"

class QWidget;
class ReportsService;

// Shares the report by its Google Drive link (ReportsService::share_by_link) over `parent`, once the
// signed-in user holds the "reports" update right: a shared link publishes patient data.
// True when the report's stored link changed, so a list showing it reloads.
bool share_report_link(QWidget* parent, ReportsService& reports, const ReportHeader& report);
// The same for a report read already with what it prints.
bool share_report_link(QWidget* parent, ReportsService& reports, const StoredReport& report);

// After reports were deleted (with their patient or alone): their Drive files and link rows go.
// Drive failures are logged and their rows kept for the next time; nothing is shown.
void delete_shared_files_of_deleted_reports(ReportsService& reports);
