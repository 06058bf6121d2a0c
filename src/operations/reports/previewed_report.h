#pragma once

#include "data/record.h"
#include "render/report_heading.h"
#include "render/results/result_row.h"

#include <QList>

#include <optional>

class ReportsService;

// A stored report as the template designers preview it: its heading and its result rows, read
// from its printed detail once.
struct PreviewedReport {
    ReportHeading heading;
    QList<ResultRow> rows;
};

// A printed detail with its result rows under "parameters".
PreviewedReport previewed_report_from_record(const Record& detail);

// ReportsService::printed_detail and printed_detail_of_sample read for the previews; nothing for
// an unknown report or sample.
std::optional<PreviewedReport> previewed_report(const ReportsService& reports, qint64 report_id);
std::optional<PreviewedReport> previewed_report_of_sample(const ReportsService& reports, qint64 sample_id);
