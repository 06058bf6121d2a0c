/*
 * Measures, cuts and paints the rows of a result table. lay_out_finding and lay_out_row do the
 * measuring for both result_row_extent and RowPainter, so a row takes the same height on paper as
 * it was given beforehand, provided style, columns, width and slice are the same.
 * paint_result_rows goes down the rows, opens a heading where the group changes, picks mark and
 * background, and hands y from one painted piece to the next. reference_text supplies both the
 * printed reference and the text a result is classified against.
 */
#include "render/results/result_rows.h"

#include "data/reference_range.h"
#include "render/page/text_slice.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/results/cell_text.h"
#include "render/results/range_units.h"
#include "render/results/result_classification.h"
#include "render/results/result_row.h"
#include "render/results/result_table_style.h"
#include "render/results/table_columns.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Cuts toward zero, 12.9 to 12 and -3.7 to -3, for the whole-number position at which a finding's
// name is drawn.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

bool is_marked(ResultMark mark) { return mark != ResultMark::None; }

// Abnormal has no direction, so it keeps the table's text colour; the badge box is filled with the
// same colour as the marked text.
QColor mark_color(const ResultTableStyle& style, ResultMark mark)
{
    switch (mark) {
    case ResultMark::Low: return style.low_text_c;
    case ResultMark::High:
    case ResultMark::Positive: return style.high_text_c;
    default: return style.tcolor;
    }
}

QString badge_text(ResultMark mark)
{
    switch (mark) {
    case ResultMark::High: return QStringLiteral("H");
    case ResultMark::Low: return QStringLiteral("L");
    case ResultMark::Positive: return QStringLiteral("POS");
    default: return QStringLiteral("*");
    }
}

// The reference with the unit cut from the end of each line ("Men – 40–54%\nWomen – 36–48%")
// and removed where it follows a blank. A range printed in two units keeps both.
QString clean_reference(const QString& reference, const QString& unit)
{
    QString clean = reference.trimmed();
    // With an empty unit the steps below would look for a lone blank and strip every space,
    // turning "13 - 17" into "13-17".
    if (unit.isEmpty() || printed_in_two_units(clean)) {
        return clean;
    }
    QStringList lines = clean.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QString kept = line.trimmed();
        if (kept.endsWith(unit)) line = kept.left(kept.size() - unit.size()).trimmed();
    }
    clean = lines.join(QLatin1Char('\n'));
    // Catches a unit inside a line: with "g/dL", "13 g/dL - 17 g/dL" has lost its last unit above
    // and becomes "13 - 17" here.
    const QString spaced_unit = QLatin1Char(' ') + unit;
    if (clean.contains(spaced_unit)) {
        clean.remove(spaced_unit);
        clean = clean.trimmed();
    }
    return clean;
}

// A table row's cells laid out in their columns, with room for the badge of a marked result.
struct RowCells {
    QList<CellText> cells;
    bool badge_fits = false;
    // Measured only for a marked row whose style shows badges, so read it only where badge_fits is
    // true.
    QSizeF badge_size;
};

RowCells lay_out_cells(const ResultTableStyle& style, const TableColumns& columns, const QStringList& texts,
                       ResultMark mark)
{
    const bool badged = is_marked(mark) && style.show_hl_badge;
    RowCells row;
    if (badged) {
        const QFontMetricsF badge_metrics(style.badge_font);
        row.badge_size = QSizeF(badge_metrics.horizontalAdvance(badge_text(mark)) + 6, badge_metrics.height() + 2);
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Column 1 is the result, as table_cell_texts orders it; it alone is set in bold and
        // carries the badge.
        const bool marked = i == 1 && is_marked(mark);
        double text_w = columns.widths.value(i) - 2 * style.row_pad_h;
        // The badge goes in only if the text keeps at least the badge's own width beside it. With
        // a badge 14 wide, a text width of 40 leaves 22 and it fits; a width of 30 would leave 12,
        // so the badge is dropped and the text keeps all 30.
        if (marked && badged && text_w - row.badge_size.width() - 4 >= row.badge_size.width()) {
            row.badge_fits = true;
            text_w -= row.badge_size.width() + 4;
        }
        // Wrapped in the font it is painted in; measuring a marked result in the regular font
        // would break its lines at the wrong places.
        row.cells.append(wrap_cell_text(texts[i], marked ? style.row_bold_font : style.row_font, text_w));
    }
    return row;
}

// The lines of `cell` a row slice prints: those whose top lies within it.
std::pair<qsizetype, qsizetype> lines_in(const CellText& cell, const TextSlice& slice)
{
    constexpr double kEpsilon = 1e-6;
    const auto top_of = [&](qsizetype i) { return static_cast<double>(i) * cell.line_height; };
    qsizetype first = 0;
    while (first < cell.lines.size() && top_of(first) < slice.from - kEpsilon) ++first;
    qsizetype end = first;
    while (end < cell.lines.size() && (!slice.to || top_of(end) < *slice.to - kEpsilon)) ++end;
    return {first, end};
}

// A descriptive finding laid out as its row prints it. A finding split across pages prints its
// name above its first part only.
struct FindingLayout {
    std::unique_ptr<QTextDocument> document;
    TextSlice slice;
    bool titled = false;
    RowExtent extent;
};

FindingLayout lay_out_finding(const ResultTableStyle& style, const ResultRow& row, double w)
{
    FindingLayout layout;
    layout.slice = row.slice;
    layout.titled = !row.parameter_name.isEmpty() && layout.slice.starts_at_top();
    layout.document = descriptive_document(row, style, w);
    // Without a title the name line is 0 high, so a later part's text starts at the top of its
    // box.
    layout.extent.name_line = layout.titled ? QFontMetrics(style.row_bold_font).height() + 4 : 0;
    layout.extent.body = layout.slice.height(*layout.document);
    layout.extent.padding = 10;
    layout.extent.spacing = style.row_spacing;
    return layout;
}

// A table row laid out as it prints: each cell wraps its text within its own width and the row
// grows to its tallest cell (or, in a slice of a row taller than a page, to the slice's lines).
struct CellsLayout {
    RowCells row;
    bool sliced = false;
    double text_h = 0;
    RowExtent extent;
};

CellsLayout lay_out_row(const ResultTableStyle& style, const TableColumns& columns, const QStringList& texts,
                        ResultMark mark, const TextSlice& slice)
{
    CellsLayout layout;
    layout.row = lay_out_cells(style, columns, texts, mark);
    layout.sliced = !slice.starts_at_top() || slice.to.has_value();
    // The least text height, so that a row of short cells still comes out row_h high once the
    // padding is added back below.
    layout.text_h = style.row_h - 2 * style.row_pad_v;
    for (const CellText& cell : layout.row.cells) {
        const auto [first, end] = lines_in(cell, slice);
        const double shown = layout.sliced ? static_cast<double>(end) * cell.line_height - slice.from : cell.height();
        layout.text_h = std::max(layout.text_h, shown);
    }
    layout.extent.body = layout.text_h + 2 * style.row_pad_v;
    layout.extent.spacing = style.row_spacing;
    return layout;
}

// Each public method takes the top of a row, paints it and returns where the next one starts. It
// also returns the full step when the text is left out, so positions don't depend on the clip.
class RowPainter {
public:
    RowPainter(QPainter& painter, const ResultTableStyle& style, const TableColumns& columns, double x0, double w)
        : painter_(painter), style_(style), columns_(columns), x0_(x0), w_(w)
    {}

    double heading(double y, const QString& group)
    {
        paint_row_box(painter_, style_, QRectF(x0_, y, w_, style_.row_h), style_.grp_heading_bg);
        painter_.setFont(style_.grp_heading_font);
        painter_.setPen(QPen(style_.grp_heading_text_color));
        if (!outside_clip(y, style_.row_h))
            draw_cell_text(painter_, x0_ + style_.row_pad_h + 2, y + style_.row_pad_v, w_ - 2 * style_.row_pad_h,
                           style_.row_h - 2 * style_.row_pad_v, Qt::AlignLeft | Qt::AlignVCenter,
                           isolated_field(group));
        // The same extent is given to callers that measure headings, so a change to the heading's
        // height belongs in heading_extent.
        return heading_extent(style_).below(y);
    }

    double descriptive(double y, const ResultRow& row, const QColor& background)
    {
        const FindingLayout layout = lay_out_finding(style_, row, w_);
        const RowExtent& extent = layout.extent;
        const double box_h = extent.name_line + extent.body + extent.padding;
        paint_row_box(painter_, style_, QRectF(x0_, y, w_, box_h), background);
        painter_.setPen(QPen(style_.tcolor));
        if (layout.titled) painter_.setFont(style_.row_bold_font);
        if (outside_clip(y, box_h)) return extent.below(y);
        if (layout.titled) {
            // drawText takes the baseline and not the top, hence the added ascent.
            painter_.drawText(whole(x0_ + style_.row_pad_h),
                              whole(y + QFontMetrics(style_.row_bold_font).ascent() + style_.row_pad_v),
                              isolated_field(row.parameter_name));
        }
        draw_text_slice(painter_, *layout.document, layout.slice,
                        QPointF(x0_ + style_.row_pad_h, y + extent.name_line));
        return extent.below(y);
    }

    // A marked result keeps room for its badge inside the cell. A row taller than a page prints
    // in slices: each prints the lines of every cell whose top lies within it, from its top.
    double cells(double y, const QStringList& texts, const QColor& background, ResultMark mark, const TextSlice& slice)
    {
        const CellsLayout layout = lay_out_row(style_, columns_, texts, mark, slice);
        const QList<CellText>& laid_out = layout.row.cells;
        const bool badge_fits = layout.row.badge_fits;
        const QSizeF badge_size = layout.row.badge_size;
        const bool sliced = layout.sliced;
        const double text_h = layout.text_h;
        const double row_h = layout.extent.body;
        const bool hidden = outside_clip(y, row_h);
        paint_row_box(painter_, style_, QRectF(x0_, y, w_, row_h), background);
        double cx = x0_;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const double col_w = columns_.widths.value(i);
            const bool marked = i == 1 && is_marked(mark);
            painter_.setFont(marked ? style_.row_bold_font : style_.row_font);
            painter_.setPen(QPen(marked ? mark_color(style_, mark) : style_.tcolor));
            const CellText& cell = laid_out[i];
            // Must match the width lay_out_cells wrapped to, including the 4 kept between text and
            // badge, or the lines would no longer fit their box.
            const double text_w = col_w - 2 * style_.row_pad_h - (marked && badge_fits ? badge_size.width() + 4 : 0);
            const auto [first, end] = lines_in(cell, slice);
            double line_y = sliced ? y + style_.row_pad_v + static_cast<double>(first) * cell.line_height - slice.from
                                   : y + style_.row_pad_v + (text_h - cell.height()) / 2;
            for (qsizetype line = first; line < end && !hidden; ++line) {
                draw_cell_text(painter_, cx + style_.row_pad_h, line_y, text_w, cell.line_height,
                               Qt::AlignLeft | Qt::AlignVCenter, cell.lines.at(line));
                line_y += cell.line_height;
            }
            if (marked) {
                if (badge_fits) {
                    // The badge follows the widest line, but at most the edge of the text width,
                    // so it stays within the room set aside for it.
                    const double left =
                        cx + style_.row_pad_h + std::min(widest_line(cell, style_.row_bold_font), text_w) + 4;
                    // row_h is the height of the slice being painted, so each slice of a marked
                    // row has its badge centred in its own part.
                    badge(QRectF(QPointF(left, y + (row_h - badge_size.height()) / 2), badge_size), mark);
                }
                // The mark's bold font and colour, and what badge() set, must not carry over to
                // the next cell.
                painter_.setFont(style_.row_font);
                painter_.setPen(QPen(style_.tcolor));
            }
            if (i + 1 < texts.size()) {
                paint_column_separator(painter_, style_, cx + col_w, y, row_h);
            }
            cx += col_w;
        }
        return layout.extent.below(y);
    }

private:
    // Text is most of a row's painting; a band of the page painted under a clip leaves out the
    // text of rows far from it, which would paint nothing there. Everything else is painted as
    // ever, so the painter's state after a row stays the same.
    bool outside_clip(double y, double height) const
    {
        if (!painter_.hasClipping()) return false;
        const QRectF clip = painter_.clipBoundingRect();
        // One row height of slack on either side. With row_h 20 and a clip starting at 500, a row
        // ending at 470 is skipped, while one ending at 485 still gets its text.
        const double margin = style_.row_h;
        return y + height + margin < clip.top() || y - margin > clip.bottom();
    }

    void badge(const QRectF& box, ResultMark mark)
    {
        painter_.setFont(style_.badge_font);
        painter_.setBrush(mark_color(style_, mark));
        // No outline for the filled box; the pen is set again before the letters, which would
        // otherwise not show.
        painter_.setPen(Qt::NoPen);
        painter_.drawRoundedRect(box, 3, 3);
        painter_.setPen(QPen(QColor(PRINT_PAPER)));
        painter_.drawText(box, Qt::AlignCenter, badge_text(mark));
    }

    QPainter& painter_;
    // Style and columns are held by reference and must outlive this object.
    const ResultTableStyle& style_;
    const TableColumns& columns_;
    double x0_;
    double w_;
};

}  // namespace

// Holds the finding's whole text, even for a row split across pages; the slice is applied by
// whoever measures or draws it. The width leaves out the padding on both sides, so table_width
// must be the one the row is painted with.
std::unique_ptr<QTextDocument> descriptive_document(const ResultRow& row, const ResultTableStyle& style,
                                                    double table_width)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(style.row_font);
    document->setTextWidth(table_width - 2 * style.row_pad_h);
    const QString result = row.result_value.trimmed();
    // Both signs are needed for a text to be read as HTML, so "< 5" stays plain and keeps its
    // sign.
    if (result.contains(QLatin1Char('<')) && result.contains(QLatin1Char('>'))) {
        document->setHtml(result);
    } else {
        document->setPlainText(isolated_field(result));
    }
    return document;
}

// The mark is worked out here too, because bold text and the room for a badge change where the
// result wraps and so how high the row is.
RowExtent result_row_extent(const ResultTableStyle& style, const TableColumns& columns, const QString& report_type,
                            double w, const ResultRow& row)
{
    if (report_type == QLatin1String("descriptive")) return lay_out_finding(style, row, w).extent;
    return lay_out_row(style, columns, table_cell_texts(row, columns, report_type == QLatin1String("pos_neg")),
                       result_mark(row, false), row.slice)
        .extent;
}

RowExtent heading_extent(const ResultTableStyle& style)
{
    RowExtent extent;
    extent.body = style.row_h;
    extent.spacing = style.row_spacing;
    return extent;
}

// Updates current when it returns true. A row without a group neither opens a heading nor ends the
// current one, so groups A, none, A give one heading, while A, B, A give three.
bool opens_heading(const ResultRow& row, QString& current)
{
    const QString group = row.parameter_group.trimmed();
    if (group.isEmpty() || group == current) return false;
    current = group;
    return true;
}

// A written range wins over the bounds. Otherwise "13" and "17" give "13 - 17", a lone numeric
// bound gets its sign, and a row with neither gives an empty text.
QString reference_text(const ResultRow& row)
{
    const QString range = row.reference_range.trimmed();
    if (!range.isEmpty()) {
        return range;
    }
    const QString low = row.reference_low.trimmed();
    const QString high = row.reference_high.trimmed();
    if (!low.isEmpty() && !high.isEmpty()) {
        return low + QStringLiteral(" - ") + high;
    }
    // The comparison signs belong to numeric bounds; "Nil" or "Pale Yellow" stands as it is.
    if (!low.isEmpty()) {
        return reads_as_number(low) ? QStringLiteral("\u2265 ") + low : low;
    }
    if (!high.isEmpty()) {
        return reads_as_number(high) ? QStringLiteral("\u2264 ") + high : high;
    }
    return {};
}

// The order must match the column widths, and the result must stay second, since layout and
// painting look for it at index 1. In a pos_neg table either of the later texts can drop out,
// which moves the unit up to index 2.
QStringList table_cell_texts(const ResultRow& row, const TableColumns& columns, bool pos_neg)
{
    const QString unit = row.unit.trimmed();
    QStringList texts{isolated_field(row.parameter_name), isolated_field(row.result_value)};
    if (!pos_neg || columns.show_expected) {
        texts << isolated_field(clean_reference(reference_text(row), unit));
    }
    if (!pos_neg || columns.show_method) {
        texts << isolated_field(unit);
    }
    return texts;
}

QList<double> table_row_cuts(const ResultTableStyle& style, const TableColumns& columns, const QString& report_type,
                             const ResultRow& row)
{
    const bool free_text = report_type == QLatin1String("descriptive");
    const RowCells laid_out =
        lay_out_cells(style, columns, table_cell_texts(row, columns, report_type == QLatin1String("pos_neg")),
                      result_mark(row, free_text));
    QList<double> cuts;
    double end = 0;
    for (const CellText& cell : laid_out.cells) {
        for (qsizetype i = 1; i < cell.lines.size(); ++i) cuts.append(static_cast<double>(i) * cell.line_height);
        end = std::max(end, cell.height());
    }
    // unique removes only neighbours, so the cuts are sorted first. Cells of 3 and 2 lines, each
    // 12 high, give 12, 12, 24, then 12, 24, and with the end added 12, 24, 36. The positions
    // count from the top of the text without padding, as lines_in measures them.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](double cut) { return cut >= end; }), cuts.end());
    cuts.append(end);
    return cuts;
}

ResultMark result_mark(const ResultRow& row, bool free_text)
{
    const bool flagged = row.is_abnormal;
    // Free text is not classified; the row's stored flag alone decides.
    if (free_text) {
        return flagged ? ResultMark::Abnormal : ResultMark::None;
    }
    // The classification comes before the stored flag: a flagged "18" against "13 - 17" is High
    // and not just Abnormal. The flag counts only where the classification finds nothing, and an
    // unflagged row can still be marked.
    const QString status =
        PageRenderer::_check_abnormal(row.result_value, reference_text(row), row.patient, row.parameter_name,
                                      row.unit);
    if (status == QLatin1String("high")) {
        return ResultMark::High;
    }
    if (status == QLatin1String("low")) {
        return ResultMark::Low;
    }
    if (status == QLatin1String("positive")) {
        return ResultMark::Positive;
    }
    return flagged ? ResultMark::Abnormal : ResultMark::None;
}

double paint_result_rows(QPainter& painter, const ResultTableStyle& style, const TableColumns& columns,
                         const QString& report_type, double x0, double y, double w, const QList<ResultRow>& rows,
                         int row_start_idx)
{
    RowPainter paint(painter, style, columns, x0, w);
    const bool descriptive = report_type == QLatin1String("descriptive");
    const bool pos_neg = report_type == QLatin1String("pos_neg");
    // Starts empty on each call, so a group that continues from an earlier call has its heading
    // printed again.
    QString current_group;
    for (qsizetype idx = 0; idx < rows.size(); ++idx) {
        const ResultRow& row = rows[idx];
        if (opens_heading(row, current_group)) y = paint.heading(y, current_group);
        const ResultMark mark = result_mark(row, descriptive);
        // row_start_idx carries the striping on from earlier rows: starting at 7, the first row
        // takes row_bg and the next row_alt. Headings don't count.
        const QColor stripe = (row_start_idx + idx) % 2 == 0 ? style.row_alt : style.row_bg;
        const QColor background = is_marked(mark) ? style.abnormal_c : stripe;
        if (descriptive) {
            y = paint.descriptive(y, row, background);
            continue;
        }
        y = paint.cells(y, table_cell_texts(row, columns, pos_neg), background, mark, row.slice);
    }
    // The position below the last row and its spacing, or the y passed in when there are no rows.
    return y;
}
