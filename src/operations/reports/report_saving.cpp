/*
 * Writes the report row first, because the id it returns keys every link and result row written
 * after it, all through the caller's Transaction.
 */
#include "operations/reports/report_saving.h"

#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/reports.h"

namespace {

// A null converts to 0, so it counts as no sample, just as an id of 0 does.
bool is_set(const QVariant& id) { return id.toLongLong() != 0; }

}  // namespace

qint64 insert_report_rows(const Transaction& write, const ReportRows& rows)
{
    const qint64 report_id = create_report(write, rows.report);
    assign_tests(write, report_id, rows.test_ids);
    for (const Record& parameter : rows.parameters) create_report_parameter(write, report_id, parameter);
    if (is_set(rows.sample_row_id)) assign_samples(write, report_id, {rows.sample_row_id});
    if (!rows.pathologist_ids.isEmpty()) assign_pathologists(write, report_id, rows.pathologist_ids);
    return report_id;
}
