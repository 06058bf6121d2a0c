#pragma once

#include "data/record.h"
#include "render/page/report_pages.h"

#include <QString>

#include <optional>

class QWidget;
class ReportsService;

// A stored report as a PDF in the report download folder or through the print preview, after
// asking whether the laboratory's header and footer go on the pages. `report` needs id,
// first_name, last_name and test_name (a get_report map or a reports list row). A failure or a
// report without pages ends with a message box.
void download_report_pdf(QWidget* parent, const ReportsService& reports, const Record& report);
void print_report(QWidget* parent, const ReportsService& reports, const Record& report);
// The same for a report read already: its detail names the file.
void download_report_pdf(QWidget* parent, const ReportsService& reports, const ReportContent& content);
void print_report(QWidget* parent, const ReportsService& reports, const ReportContent& content);

// True for "Yes (With Header/Footer)", false for "No (Blank Space)", nothing for Cancel.
std::optional<bool> ask_header_footer(QWidget* parent, const QString& title);
