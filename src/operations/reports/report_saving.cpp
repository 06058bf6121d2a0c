#include "operations/reports/report_saving.h"

#include "data/repositories/report_links.h"
#include "data/repositories/report_parameters.h"
#include "data/repositories/reports.h"

namespace {

bool is_set(const QVariant& id) { return id.toLongLong() != 0; }

}  // namespace

qint64 insert_report_rows(Db& conn, const ReportRows& rows)
{
    const qint64 report_id = create_report(conn, rows.report);
    link_tests(conn, report_id, rows.test_ids);
    for (const Record& parameter : rows.parameters) create_report_parameter(conn, report_id, parameter);
    if (is_set(rows.sample_row_id)) link_samples(conn, report_id, {rows.sample_row_id});
    if (!rows.pathologist_ids.isEmpty()) link_pathologists(conn, report_id, rows.pathologist_ids);
    return report_id;
}
