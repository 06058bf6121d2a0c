/*
 * Builds a preview from a report's printed detail, found by report or by sample. Both lookups go
 * through previewed(), which passes a missing detail on as nothing and otherwise leaves the
 * conversion to previewed_report_from_record.
 */
#include "operations/reports/previewed_report.h"

#include "operations/reports/report_heading_record.h"
#include "operations/reports/reports_service.h"

namespace {

std::optional<PreviewedReport> previewed(const std::optional<Record>& detail)
{
    if (!detail) return std::nullopt;
    return previewed_report_from_record(*detail);
}

}  // namespace

PreviewedReport previewed_report_from_record(const Record& detail)
{
    PreviewedReport report{.heading = report_heading_from_record(detail), .rows = {}};
    // A detail without "parameters" yields an empty list here, so the preview then has its heading
    // and no rows.
    for (const QVariant& row : detail.value(QStringLiteral("parameters")).toList())
        report.rows.append(ResultRow::from_record(row.toMap()));
    return report;
}

std::optional<PreviewedReport> previewed_report(const ReportsService& reports, qint64 report_id)
{
    return previewed(reports.printed_detail(report_id));
}

std::optional<PreviewedReport> previewed_report_of_sample(const ReportsService& reports, qint64 sample_id)
{
    return previewed(reports.printed_detail_of_sample(sample_id));
}
