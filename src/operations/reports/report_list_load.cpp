/*
 * Reads the report rows first and then asks which of their ids have a share link, so both halves
 * of the load cover the same reports.
 */
#include "operations/reports/report_list_load.h"

#include "core/logging.h"
#include "data/repositories/report_share_links.h"
#include "data/repositories/reports.h"

#include <exception>

ReportListLoad load_report_list(Db& conn, const QString& search)
{
    ReportListLoad load;
    load.data = list_reports(conn, search);
    QList<qint64> report_ids;
    report_ids.reserve(load.data.size());
    for (const Record& report : load.data) report_ids << report.value(QStringLiteral("id")).toLongLong();
    try {
        // An exception from list_reports above is not caught and leaves the function.
        load.shared_set = shared_report_ids(conn, report_ids);
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.pages.reports")).warning(QString::fromUtf8(error.what()));
    }
    return load;
}
