#pragma once

#include "render/results/result_row.h"

#include <QList>

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

class QPainter;
struct ResultTableStyle;
struct TableColumns;

// How a result row is marked. A flagged row whose direction cannot be read from its value and
// reference is marked abnormal without a direction, never as high.
enum class ResultMark { None, High, Low, Positive, Abnormal };

// The mark of one row: its classification for the patient the row carries, with the stored `is_abnormal` flag raising
// an unmarked row to Abnormal. Free text (a descriptive finding) is never classified by its words: "… component
// present" in a smear report is no positive result; only the flag marks it.
ResultMark result_mark(const ResultRow& row, bool free_text);

// A descriptive row's finding laid out for a table `table_width` wide, as the row painter
// prints it: HTML when it holds both "<" and ">", plain text otherwise.
std::unique_ptr<QTextDocument> descriptive_document(const ResultRow& row, const ResultTableStyle& style,
                                                    double table_width);

// The reference text of a row: `reference_range` trimmed, else from the catalogue bounds
// ("low - high", "≥ low" or "≤ high").
QString reference_text(const ResultRow& row);

// The texts of a table row's cells as printed, left to right, each a field of its own: name,
// result, reference (its unit cut off) and unit, the last two in a positive/negative table only
// where its columns show them.
QStringList table_cell_texts(const ResultRow& row, const TableColumns& columns, bool pos_neg);

// Where a table row (not a descriptive finding) may be cut between pages: below every line of
// any of its cells, in units from the top of its text, ending with its full text height.
QList<double> table_row_cuts(const ResultTableStyle& style, const TableColumns& columns, const QString& report_type,
                             const ResultRow& row);

// How far one result row reaches down its table, as paint_result_rows lays it out: a
// descriptive finding's name line, the row's text with its padding, then the row spacing.
// below() adds them in the painter's own order, so a chunk summed row by row ends exactly where
// the painted chunk does.
struct RowExtent {
    double name_line = 0;
    double body = 0;
    double padding = 0;
    double spacing = 0;

    double below(double y) const { return y + name_line + body + padding + spacing; }
};

// The extent of `row` in a table of `report_type` laid out in `columns`, `w` wide.
RowExtent result_row_extent(const ResultTableStyle& style, const TableColumns& columns, const QString& report_type,
                            double w, const ResultRow& row);

// A sub-group heading row, painted before a row whose group differs from the last group named
// above it in the chunk (`current`, which it updates).
RowExtent heading_extent(const ResultTableStyle& style);
bool opens_heading(const ResultRow& row, QString& current);

// Result rows of one chunk from `y`: sub-group headings, stripes counted from
// `row_start_idx`, marked abnormal results with their badges, descriptive rows that grow with
// their text (a row carrying a text slice prints only those lines; so does a table row taller
// than a page, cut by table_row_cuts). Returns the y below the last
// row and its spacing.
double paint_result_rows(QPainter& painter, const ResultTableStyle& style, const TableColumns& columns,
                         const QString& report_type, double x0, double y, double w, const QList<ResultRow>& rows,
                         int row_start_idx);
