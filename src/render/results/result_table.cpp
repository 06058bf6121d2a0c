#include "render/results/result_table.h"

#include "render/page/text_slice.h"
#include "render/render_helpers.h"
#include "render/results/cell_text.h"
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

int whole(double value) { return static_cast<int>(std::trunc(value)); }

double paint_title(QPainter& painter, const ResultTableStyle& style, double x0, double y0, double w,
                   const QString& group_name)
{
    const QFont title_font = report_font(style.title_fsize, style.title_bold ? QFont::Bold : QFont::Normal);
    painter.setPen(QPen(style.title_color));
    painter.setFont(title_font);
    const QFontMetrics tfm(title_font);
    // A title wider than the table wraps rather than running off the sheet; each line advances
    // by the font's own line height, so a title in large type keeps clear of its separator.
    for (const QString& line : wrap_cell_text(group_name, title_font, w).lines) {
        const double tw = tfm.horizontalAdvance(line);
        double tx = x0;
        if (style.title_align == QLatin1String("Center")) {
            tx = x0 + (w - tw) / 2;
        } else if (style.title_align == QLatin1String("Right")) {
            tx = x0 + w - tw;
        }
        painter.drawText(whole(tx), whole(y0 + tfm.ascent()), line);
        y0 += tfm.height();
    }
    y0 += 2;
    if (style.show_sep) {
        painter.fillRect(QRectF(x0, y0, w, style.sep_h), style.sep_color);
        y0 += style.sep_h;
    }
    return y0 + style.title_mb;
}

// Staff type the interpretation as plain text: it is escaped, keeping its line breaks.
QString as_html_text(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return escaped;
}

double paint_interpretation(QPainter& painter, const ResultTableStyle& style, double x0, double y0, double w,
                            const Record& row, const QString& group_name)
{
    const std::unique_ptr<QTextDocument> doc = PageRenderer::interpretation_document(style, row, group_name, w);
    const TextSlice slice = TextSlice::of(row, PageRenderer::kInterpretationSlice);
    y0 += 2;
    draw_text_slice(painter, *doc, slice, QPointF(x0 + 10, y0));
    y0 += slice.height(*doc);
    if (slice.to) {
        return y0;  // the rest follows on the next page
    }
    y0 += 8;
    painter.setPen(QPen(style.col_sep_color, 0.5));
    painter.drawLine(whole(x0 + 4), whole(y0), whole(x0 + w - 4), whole(y0));
    return y0 + 10;
}

bool carries_only_interpretation(const Record& row) { return row.value(PageRenderer::kInterpretationOnly).toBool(); }

const Record* first_interpretation(const Records& rows)
{
    for (const Record& row : rows) {
        if (!value_text(row.value(QStringLiteral("interpretation_text"))).isEmpty()) {
            return &row;
        }
    }
    return nullptr;
}

double paint_column_header(QPainter& painter, const ResultTableStyle& style, const TableColumns& columns, double x0,
                           double y0, double w)
{
    paint_header_box(painter, style, QRectF(x0, y0, w, style.th_height));
    painter.setFont(style.hdr_font);
    painter.setPen(QPen(style.th_text));
    double cx = x0;
    for (qsizetype i = 0; i < columns.headers.size(); ++i) {
        const double col_w = columns.widths[i];
        draw_cell_text(painter, cx + style.th_pad_h, y0 + style.th_pad_v, col_w - 2 * style.th_pad_h,
                       style.th_height - 2 * style.th_pad_v, Qt::AlignLeft | Qt::AlignVCenter, columns.headers[i]);
        if (i + 1 < columns.headers.size()) {
            paint_column_separator(painter, style, cx + col_w, y0, style.th_height);
        }
        cx += col_w;
    }
    return y0 + style.th_height + style.th_mb;
}

}  // namespace

namespace PageRenderer {

std::unique_ptr<QTextDocument> interpretation_document(const ResultTableStyle& style, const Record& row,
                                                       const QString& group_name, double table_width)
{
    const QString itxt = value_text(row.value(QStringLiteral("interpretation_text")));
    QString iname = value_text(row.value(QStringLiteral("interpretation_name")));
    if (iname.isEmpty()) {
        iname = group_name;
    }
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(report_font(style.fsize));
    doc->setTextWidth(table_width - 24);
    doc->setHtml(QStringLiteral("<span style='color: ") + style.interp_label_color.name()
                 + QStringLiteral("; font-weight: bold;'>") + as_html_text(iname + QStringLiteral("  :  "))
                 + QStringLiteral("</span> <span style='color: ") + style.interp_text_color.name()
                 + QStringLiteral(";'>") + as_html_text(itxt) + QStringLiteral("</span>"));
    return doc;
}

double render_content_rows(QPainter& painter, const QRectF& rect, const QVariantMap& settings, const Records& rows,
                           bool show_header, const QString& group_name, int row_start_idx, bool show_title,
                           bool continued)
{
    const double x0 = rect.x();
    const double w = rect.width();
    double y0 = rect.y();
    const ResultTableStyle style = ResultTableStyle::from_settings(settings);
    const QString report_type = table_report_type(rows);

    if (show_title && !group_name.isEmpty()) {
        y0 = paint_title(painter, style, x0, y0, w, group_name);
    } else if (continued && !group_name.isEmpty()) {
        y0 = paint_title(painter, style, x0, y0, w, group_name + QStringLiteral(" (continued)"));
    }
    // Once per group: on its first chunk, not on the rest of a finding split from it.
    const bool first_chunk = row_start_idx == 0 && (rows.isEmpty() || TextSlice::of(rows.first()).starts_at_top());
    if (const Record* interpretation = first_interpretation(rows); interpretation && first_chunk) {
        y0 = paint_interpretation(painter, style, x0, y0, w, *interpretation, group_name);
    }
    // A page that holds only part of a long interpretation has no result rows of its own.
    if (std::all_of(rows.begin(), rows.end(), carries_only_interpretation) && !rows.isEmpty()) {
        return y0 - rect.y();
    }
    const TableColumns columns = table_columns(report_type, rows, style, w);
    const bool titration = report_type == QLatin1String("titration");
    if (show_header && !titration && report_type != QLatin1String("descriptive")) {
        y0 = paint_column_header(painter, style, columns, x0, y0, w);
    }
    if (titration) {
        y0 = paint_titration_grid(painter, style, x0, y0, w, rows);
    } else {
        y0 = paint_result_rows(painter, style, columns, report_type, x0, y0, w, rows, row_start_idx);
    }
    return y0 - rect.y();
}

}  // namespace PageRenderer
