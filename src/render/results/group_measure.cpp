/*
 * Sorts a report's rows into test groups and works out the heights, widths and cut positions that
 * pagination needs. Two routes lead to a height: measure_table_chunk runs the table painter and
 * takes the height it returns, while _measure_group_height sums unit heights through ChunkHeights
 * without painting. No state is kept between calls. Measuring and cutting agree only when they are
 * given the same settings and body width.
 */
#include "render/results/group_measure.h"

#include "render/page/text_slice.h"
#include "render/render_helpers.h"
#include "render/results/chunk_heights.h"
#include "render/results/result_rows.h"
#include "render/results/result_table.h"
#include "render/results/result_table_style.h"
#include "render/results/table_columns.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace PaginationManager {

QList<TestGroup> _group_parameters(const QList<ResultRow>& parameters, const std::optional<ReportHeading>& report)
{
    const QString report_tests = report ? report->test_name.trimmed() : QString();
    const QString report_name = report_tests.isEmpty() ? QStringLiteral("Diagnostic Report") : report_tests;
    // With a report but no rows, one group without rows still comes back, so the caller has a name
    // to show.
    if (parameters.isEmpty()) {
        if (!report) return {};
        return {TestGroup{report_name, {}}};
    }
    // One named row is enough to group by name.
    const bool any_named = std::any_of(parameters.begin(), parameters.end(),
                                       [](const ResultRow& row) { return !row.test_name.trimmed().isEmpty(); });
    if (!any_named) return {TestGroup{report_name, parameters}};

    QList<TestGroup> groups;
    for (const ResultRow& row : parameters) {
        // Null and blank names differ: a null one goes to "Ungrouped", a blank one to a group with
        // an empty name, which gets no title height.
        const QString name = row.test_name.isNull() ? QStringLiteral("Ungrouped") : row.test_name.trimmed();
        // Rows of one test need not be adjacent: tests A, B, A give group A with two rows, then B.
        // Names are compared after trimming, and case counts.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const TestGroup& g) { return g.name == name; });
        if (it == groups.end()) {
            groups.append(TestGroup{name, {row}});
        } else {
            it->rows.append(row);
        }
    }
    return groups;
}

double _measure_title_height(const QVariantMap& settings, const QString& group_name)
{
    if (group_name.isEmpty()) return 0;
    // With the default settings the title takes its font's line height plus 12 (2 + 2 + 8), or
    // plus 10 with the separator off.
    const double separator = setting_flag(settings, QStringLiteral("title_separator"), true)
                                 ? setting_number(settings, QStringLiteral("title_separator_height"), 2)
                                 : 0;
    // The title line is the title font's line height plus 2, as the table painter draws it.
    const QFont title_font =
        report_font(std::max(1.0, setting_number(settings, QStringLiteral("title_font_size"), 12)),
                    setting_flag(settings, QStringLiteral("title_bold"), true) ? QFont::Bold : QFont::Normal);
    return QFontMetrics(title_font).height() + 2 + separator
           + setting_number(settings, QStringLiteral("title_margin_bottom"), 8);
}

double table_width(const QVariantMap& settings, double width)
{
    // The page painter insets the table by its margins.
    return width - setting_number(settings, QStringLiteral("table_margin_left"), 15)
           - setting_number(settings, QStringLiteral("table_margin_right"), 15);
}

QList<double> descriptive_row_cuts(const QVariantMap& settings, const ResultRow& row, double width)
{
    // Laid out at the table's width, not the body's, because the wrapping decides where the lines
    // end.
    return line_cuts(
        *descriptive_document(row, ResultTableStyle::from_settings(settings), table_width(settings, width)));
}

QList<double> row_cuts(const QVariantMap& settings, const ResultRow& row, const QList<ResultRow>& rows, double width)
{
    // The type and columns come from the whole table, so pass all its rows even to cut one: column
    // widths decide how its cells wrap.
    const QString report_type = table_report_type(rows);
    if (report_type == QLatin1String("descriptive")) return descriptive_row_cuts(settings, row, width);
    const ResultTableStyle style = ResultTableStyle::from_settings(settings);
    const double inner = table_width(settings, width);
    return table_row_cuts(style, table_columns(report_type, rows, style, inner), report_type, row);
}

double measure_table_chunk(const QVariantMap& settings, const QString& group_name, const QList<ResultRow>& rows,
                           double width, int row_start_idx, bool show_title, bool continued)
{
    // The page painter advances by both table margins.
    const double margins = setting_number(settings, QStringLiteral("table_margin_top"), 6)
                           + setting_number(settings, QStringLiteral("table_margin_bottom"), 6);
    // A painter needs a device, but only the returned height is used, so one pixel is enough.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    return margins
           + PageRenderer::render_content_rows(painter, QRectF(0, 0, table_width(settings, width), A4_HEIGHT), settings,
                                               rows, true, group_name, row_start_idx, show_title, continued);
}

QList<ResultRow> with_one_interpretation(QList<ResultRow> rows)
{
    const auto carrier = std::find_if(rows.begin(), rows.end(), PageRenderer::carries_interpretation);
    if (carrier != rows.end()) {
        // The search stops at the first carrier, so only rows after it need clearing. The list is
        // a copy; the caller's rows keep their texts.
        for (auto later = carrier + 1; later != rows.end(); ++later) later->interpretation_text.clear();
    }
    return rows;
}

double _measure_group_height(const QVariantMap& settings, const QString& group_name, const QList<ResultRow>& params,
                             double usable_w)
{
    const QString report_type = table_report_type(params);
    // Held in a local because ChunkHeights keeps a reference to the units, which must outlive it.
    const QList<TableUnit> units = table_units(params, report_type);
    return ChunkHeights(settings, group_name, report_type, usable_w, units)
        .height(0, units.size(), ChunkHeading::Title);
}

}  // namespace PaginationManager
