#pragma once

#include <QtGlobal>

#include <memory>

class ReportsService;
class QDialog;
class QWidget;

// The read-only summary of a stored report: who and when, the results of every test on its
// sample in one table per test with the parameter groups as heading rows, and the remarks.
// Nothing when no report has this id.
std::unique_ptr<QDialog> make_report_quick_view(QWidget* parent, const ReportsService& reports, qint64 report_id);
