#pragma once

#include "operations/reports/report_header.h"
#include "operations/reports/stored_report_pages.h"

class QWidget;
class ReportsService;

// A stored report as a PDF in the report download folder or through the print preview, after
// asking whether the laboratory's header and footer go on the pages; the patient's names and the
// tests name the file. A failure or a report without pages ends with a message box.
void download_report_pdf(QWidget* parent, const ReportsService& reports, const ReportHeader& report);
void print_report(QWidget* parent, const ReportsService& reports, const ReportHeader& report);
// The same for a report read already: its header names the file.
void download_report_pdf(QWidget* parent, const ReportsService& reports, const StoredReport& report);
void print_report(QWidget* parent, const ReportsService& reports, const StoredReport& report);
