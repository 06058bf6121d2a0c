/*
 * Connects the pages to link sharing: one entry point publishes a report's link, the other cleans
 * up after deletions. Both pass the shared platform object to ReportsService, which does the work.
 */
#include "pages/reports/report_share.h"

#include "core/logging.h"
#include "operations/report_sharing/report_sharing.h"
#include "operations/reports/reports_service.h"
#include "ui/dialogs/report_share_screen.h"
#include "ui/permission_guards.h"

#include <QApplication>
#include <QScopeGuard>

#include <exception>

bool share_report_link(QWidget* parent, ReportsService& reports, const ReportHeader& report)
{
    // Checked before the share screen is built, so a refusal counts as "nothing changed".
    if (!enforce_permission(parent, QStringLiteral("reports"), QStringLiteral("update"))) return false;
    ReportShareScreen screen(parent, reports.whatsapp_send_base());
    return reports.share_by_link(report, share_platform(), screen) == ShareOutcome::Shared;
}

bool share_report_link(QWidget* parent, ReportsService& reports, const StoredReport& report)
{
    return share_report_link(parent, reports, report.header);
}

void delete_shared_files_of_deleted_reports(ReportsService& reports)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set up before the try block, so the wait cursor is taken back on success and on failure
    // alike.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        reports.delete_orphaned_share_files(share_platform().drive());
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.reports"))
            .error(QStringLiteral("The share links of deleted reports stay for now: ")
                   + QString::fromUtf8(error.what()));
    }
}
