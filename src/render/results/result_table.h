#pragma once

#include "render/results/result_row.h"

#include <QList>

#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QVariantMap>

#include <memory>
#include <optional>

class QPainter;
struct ResultTableStyle;
struct TableColumns;

namespace PageRenderer {

// The interpretation line of `row` (its name, or the group's, then its text) laid out for a
// table `table_width` wide, as the table prints it.
std::unique_ptr<QTextDocument> interpretation_document(const ResultTableStyle& style, const ResultRow& row,
                                                       const QString& group_name, double table_width);

// The title a chunk prints: the group's name, "<group name> (continued)" or none.
QString chunk_title(const QString& group_name, bool show_title, bool continued);

// Whether a row carries an interpretation. A group prints one, its first carrier's: with the
// chunk holding that row (in its first part, when the row is split across pages).
bool carries_interpretation(const ResultRow& row);
// The row whose interpretation a chunk of `rows` prints, if any.
std::optional<ResultRow> chunk_interpretation(const QList<ResultRow>& rows);

// Whether a chunk shows a column header of its own (descriptive and titration tables have none).
bool has_column_header(const QString& report_type, bool show_header);

// The bands above a chunk's rows from `y`, as render_content_rows lays them out: the title
// (none when empty), the interpretation and the column header. Paints them when given a
// painter, else only measures; returns the y below them.
double chunk_head(QPainter* painter, const ResultTableStyle& style, const TableColumns& columns, double x0, double y,
                  double w, const QString& title, const std::optional<ResultRow>& interpretation,
                  const QString& group_name, bool column_header);

// One chunk of one test group's result table, from the top-left of `rect` and as wide as it:
// the title band (with `show_title` and a group name; a `continued` chunk's title reads
// "<group name> (continued)"), the interpretation line (in the chunk that
// holds its row, or the share of it that the rows carry), the column header (with `show_header`; descriptive and
// titration tables have none of their own), then the rows in the layout of the group's report design type. Stripes
// count from `row_start_idx`, so a group split over pages keeps one alternation. Returns the height used, every band
// and the spacing after the last row included.
double render_content_rows(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                           const QList<ResultRow>& rows, bool show_header = true, const QString& group_name = QString(),
                           int row_start_idx = 0, bool show_title = true, bool continued = false);

}  // namespace PageRenderer
