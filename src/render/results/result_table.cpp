/*
 * Stacks one chunk of a result table downwards from the top of its rectangle: title,
 * interpretation, column header, then the result rows or the titration grid. Each band takes the y
 * where the band above ended and returns its own end, so chunk_head needs no state beyond that
 * running y. render_content_rows derives the style from the settings and the report type and
 * columns from the rows, and passes them down. The interpretation comes from the first row that
 * has one, and that row's slice decides how much of it is printed.
 */
#include "render/results/result_table.h"

#include "render/page/text_slice.h"
#include "render/render_helpers.h"
#include "render/results/cell_text.h"
#include "render/results/result_row.h"
#include "render/results/result_rows.h"
#include "render/results/result_table_style.h"
#include "render/results/table_columns.h"
#include "render/results/titration_grid.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Cuts toward zero, so 10.9 becomes 10, for the integer overloads of drawText and drawLine. The
// running y stays fractional; only the drawn positions are cut, so the loss does not add up from
// band to band.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

// Each band paints when given a painter and returns the y below it; without one it only
// measures, so the heights pagination adds up are those painted.
double title_band(QPainter* painter, const ResultTableStyle& style, double x0, double y0, double w,
                  const QString& title)
{
    // Built even without a painter, because wrapping and line height depend on it.
    const QFont title_font = report_font(style.title_fsize, style.title_bold ? QFont::Bold : QFont::Normal);
    if (painter) {
        painter->setPen(QPen(style.title_color));
        painter->setFont(title_font);
    }
    const QFontMetrics tfm(title_font);
    // A title wider than the table wraps rather than running off the sheet; each line advances
    // by the font's own line height, so a title in large type keeps clear of its separator.
    for (const QString& line : wrap_cell_text(title, title_font, w).lines) {
        if (painter) {
            const double tw = tfm.horizontalAdvance(line);
            double tx = x0;
            if (style.title_align == QLatin1String("Center")) {
                tx = x0 + (w - tw) / 2;
            } else if (style.title_align == QLatin1String("Right")) {
                tx = x0 + w - tw;
            }
            // drawText at a point takes the baseline, so the ascent is added to the top of the
            // line.
            painter->drawText(whole(tx), whole(y0 + tfm.ascent()), line);
        }
        y0 += tfm.height();
    }
    y0 += 2;
    if (style.show_sep) {
        if (painter) painter->fillRect(QRectF(x0, y0, w, style.sep_h), style.sep_color);
        y0 += style.sep_h;
    }
    return y0 + style.title_mb;
}

// Staff type the interpretation as plain text: it is escaped, keeping its line breaks.
QString as_html_text(const QString& text)
{
    // Escaping has to come before the line breaks are put in, or the tags themselves would be
    // escaped and printed. "a<b" followed by a new line gives "a&lt;b<br/>".
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return escaped;
}

// The height comes from the laid-out document, so the document is built when measuring too. The
// closing rule and its 18 units of space belong to the last part alone: a slice with an end set
// returns right below its text.
double interpretation_band(QPainter* painter, const ResultTableStyle& style, double x0, double y0, double w,
                           const ResultRow& row, const QString& group_name)
{
    const std::unique_ptr<QTextDocument> doc = PageRenderer::interpretation_document(style, row, group_name, w);
    const TextSlice& slice = row.interpretation_slice;
    y0 += 2;
    if (painter) draw_text_slice(*painter, *doc, slice, QPointF(x0 + 10, y0));
    y0 += slice.height(*doc);
    if (slice.to) {
        return y0;  // the rest follows on the next page
    }
    y0 += 8;
    if (painter) {
        painter->setPen(QPen(style.col_sep_color, 0.5));
        painter->drawLine(whole(x0 + 4), whole(y0), whole(x0 + w - 4), whole(y0));
    }
    return y0 + 10;
}

bool carries_only_interpretation(const ResultRow& row) { return row.interpretation_only; }

// The height returned does not depend on the columns. When painting, columns.widths must hold an
// entry for each header, since both are read by the same index.
double column_header_band(QPainter* painter, const ResultTableStyle& style, const TableColumns& columns, double x0,
                          double y0, double w)
{
    if (painter) {
        paint_header_box(*painter, style, QRectF(x0, y0, w, style.th_height));
        painter->setFont(style.hdr_font);
        painter->setPen(QPen(style.th_text));
        double cx = x0;
        for (qsizetype i = 0; i < columns.headers.size(); ++i) {
            const double col_w = columns.widths[i];
            draw_cell_text(*painter, cx + style.th_pad_h, y0 + style.th_pad_v, col_w - 2 * style.th_pad_h,
                           style.th_height - 2 * style.th_pad_v, Qt::AlignLeft | Qt::AlignVCenter, columns.headers[i]);
            // Separators stand between columns, so none is drawn at the table's right edge.
            if (i + 1 < columns.headers.size()) {
                paint_column_separator(*painter, style, cx + col_w, y0, style.th_height);
            }
            cx += col_w;
        }
    }
    return y0 + style.th_height + style.th_mb;
}

}  // namespace

namespace PageRenderer {

// The row's own interpretation name wins over the group's. The text is laid out 24 narrower than
// the table; interpretation_band draws it 10 in from the left, which leaves 14 free on the right.
// The width is set here so that callers can read a wrapped height from the document.
std::unique_ptr<QTextDocument> interpretation_document(const ResultTableStyle& style, const ResultRow& row,
                                                       const QString& group_name, double table_width)
{
    const QString& itxt = row.interpretation_text;
    QString iname = row.interpretation_name;
    if (iname.isEmpty()) {
        iname = group_name;
    }
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(report_font(style.fsize));
    doc->setTextWidth(table_width - 24);
    // Name and text are both escaped, so a "<" typed in either prints as a character and cannot
    // break the spans around it.
    doc->setHtml(QStringLiteral("<span style='color: ") + style.interp_label_color.name()
                 + QStringLiteral("; font-weight: bold;'>") + as_html_text(iname + QStringLiteral("  :  "))
                 + QStringLiteral("</span> <span style='color: ") + style.interp_text_color.name()
                 + QStringLiteral(";'>") + as_html_text(itxt) + QStringLiteral("</span>"));
    return doc;
}

QString chunk_title(const QString& group_name, bool show_title, bool continued)
{
    // The order of the tests matters: without a name there is no title, even on a continued chunk,
    // and show_title wins over continued, so the suffix appears just where show_title is false.
    if (group_name.isEmpty()) return {};
    if (show_title) return group_name;
    return continued ? group_name + QStringLiteral(" (continued)") : QString();
}

// The text decides; a row with an interpretation name but no text does not count.
bool carries_interpretation(const ResultRow& row) { return !row.interpretation_text.isEmpty(); }

std::optional<ResultRow> chunk_interpretation(const QList<ResultRow>& rows)
{
    const auto carrier = std::find_if(rows.begin(), rows.end(), carries_interpretation);
    // The end test must come first, as the iterator may not be read there. When the first
    // carrier's slice starts further down, its interpretation is not printed again, and later
    // carriers are not tried.
    if (carrier == rows.end() || !carrier->slice.starts_at_top()) return std::nullopt;
    return *carrier;
}

bool has_column_header(const QString& report_type, bool show_header)
{
    return show_header && report_type != QLatin1String("titration") && report_type != QLatin1String("descriptive");
}

// The order of these calls is the order on the page. With an empty title, no interpretation and no
// column header, y comes back unchanged. The columns are read for the header band alone, so a
// caller without a header may pass empty ones.
double chunk_head(QPainter* painter, const ResultTableStyle& style, const TableColumns& columns, double x0, double y,
                  double w, const QString& title, const std::optional<ResultRow>& interpretation,
                  const QString& group_name, bool column_header)
{
    if (!title.isEmpty()) y = title_band(painter, style, x0, y, w, title);
    if (interpretation) y = interpretation_band(painter, style, x0, y, w, *interpretation, group_name);
    if (column_header) y = column_header_band(painter, style, columns, x0, y, w);
    return y;
}

// Takes the position and width from `rect` but not its height, so nothing here stops at the bottom
// of the page: the caller must pass rows that fit.
double render_content_rows(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                           const QList<ResultRow>& rows, bool show_header, const QString& group_name, int row_start_idx,
                           bool show_title, bool continued)
{
    const double x0 = rect.x();
    const double w = rect.width();
    const ResultTableStyle style = ResultTableStyle::from_settings(settings);
    const QString report_type = table_report_type(rows);
    const QString title = chunk_title(group_name, show_title, continued);
    const std::optional<ResultRow> interpretation = chunk_interpretation(rows);
    // A page that holds only part of a long interpretation has no result rows of its own.
    if (std::all_of(rows.begin(), rows.end(), carries_only_interpretation) && !rows.isEmpty()) {
        // Returns before any row is painted. The check for an empty list is needed because all_of
        // holds for no rows at all; an empty chunk goes on to print its title and header instead.
        return chunk_head(&painter, style, {}, x0, rect.y(), w, title, interpretation, group_name, false) - rect.y();
    }
    const TableColumns columns = table_columns(report_type, rows, style, w);
    double y0 = chunk_head(&painter, style, columns, x0, rect.y(), w, title, interpretation, group_name,
                           has_column_header(report_type, show_header));
    // The grid takes neither columns nor a stripe index, so row_start_idx has no effect on a
    // titration chunk.
    if (report_type == QLatin1String("titration")) {
        y0 = paint_titration_grid(painter, style, x0, y0, w, rows);
    } else {
        y0 = paint_result_rows(painter, style, columns, report_type, x0, y0, w, rows, row_start_idx);
    }
    // Turns the last y into a height: from a top of 100 down to 340 gives 240.
    return y0 - rect.y();
}

}  // namespace PageRenderer
