#pragma once

#include "data/record.h"
#include "render/report_heading.h"
#include "render/results/result_row.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One test's result table: the test name and its rows in report order.
struct TestGroup {
    QString name;
    QList<ResultRow> rows;
};

namespace PaginationManager {

// Rows into test groups by `test_name`, in order of first appearance; rows without names make
// one group named after the report's tests.
QList<TestGroup> _group_parameters(const QList<ResultRow>& parameters, const std::optional<ReportHeading>& report);
// Height of a group's title on one line: the title font's line height + 2, the separator bar and
// the margin below; 0 unnamed. (A title wider than its table wraps; pagination measures chunks as
// painted.)
double _measure_title_height(const QVariantMap& settings, const QString& group_name);
// A group's rows with the interpretation of its first carrier only: a group prints one.
QList<ResultRow> with_one_interpretation(QList<ResultRow> rows);
// Height of the whole group drawn in one piece at `usable_w`, as the table painter draws it.
double _measure_group_height(const QVariantMap& settings, const QString& group_name, const QList<ResultRow>& params,
                             double usable_w);
// Width of a table on a page whose body is `width` wide: less the table's side margins.
double table_width(const QVariantMap& settings, double width);
// Where a descriptive row may be cut between pages (see line_cuts) in a body `width` wide.
QList<double> descriptive_row_cuts(const QVariantMap& settings, const ResultRow& row, double width);
// Where a row of the table `rows` may be cut between pages in a body `width` wide: between two
// lines of a descriptive finding, or below a line of any cell of a table row.
QList<double> row_cuts(const QVariantMap& settings, const ResultRow& row, const QList<ResultRow>& rows, double width);
// Height of one chunk of a group, as the table painter draws it (see render_content_rows).
double measure_table_chunk(const QVariantMap& settings, const QString& group_name, const QList<ResultRow>& rows,
                           double width, int row_start_idx, bool show_title, bool continued);

}  // namespace PaginationManager
