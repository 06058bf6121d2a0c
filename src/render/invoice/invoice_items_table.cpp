/*
 * Measures and paints the table of billed items. Settings are resolved into one set of lengths,
 * column widths and pens, which the measuring and the painting both use, so the rows that
 * pagination assigns to a page take the room it counted on. Painting a slice draws the column
 * titles first and then the slice's rows, each placed below the last by row height plus spacing. A
 * change to the vertical steps in the painting has to be made in the measure too.
 */
#include "render/invoice/invoice_items_table.h"

#include "render/invoice/invoice_data.h"
#include "render/print_palette.h"
#include "render/results/result_classification.h"
#include "render/settings_values.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

const std::array<QString, 4> kTitles{QStringLiteral("Description"), QStringLiteral("Unit Price"), QStringLiteral("Qty"),
                                     QStringLiteral("Amount")};
// Percentages of the table width, adding up to 100. Each column falls back on its own, so a design
// that sets only some widths may total more or less.
constexpr std::array<double, 4> kWidthFallbacks{45, 20, 10, 25};
const std::array<QString, 4> kAlignFallbacks{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("right"),
                                             QStringLiteral("right")};

// Everything the header row and the item rows are laid out and drawn with.
struct TableLook {
    double margin_top = 0;
    double margin_bottom = 0;
    double tbl_x = 0;
    double tbl_w = 0;
    double th_pad_h = 0;
    double th_pad_v = 0;
    double tr_pad_h = 0;
    double tr_pad_v = 0;
    double header_h = 0;
    double header_gap = 0;
    double row_h = 0;
    double row_spacing = 0;
    std::array<int, 4> widths{};
    std::array<Qt::Alignment, 4> aligns{};
    bool separators = false;
    QPen separator_pen;
};

QString key(const char* name) { return QString::fromLatin1(name); }

// The style is the raw stored setting, which may be an invalid QVariant when the key is missing;
// turning it into a pen style is left to _pen_style.
QPen line_pen(const QColor& color, double width, const QVariant& style)
{
    return QPen(QBrush(color), width, PageRenderer::_pen_style(style));
}

// Resolves the geometry from the design. Both table_measure and draw_table call this with the same
// values, which keeps measured and painted heights equal.
TableLook table_look(const InvoiceValues& v)
{
    const QVariantMap& s = v.s;
    TableLook look;
    look.margin_top = setting_number(s, key("table_margin_top"), 0);
    look.margin_bottom = setting_number(s, key("table_margin_bottom"), 0);
    const double margin_left = setting_number(s, key("table_margin_left"), 0);
    const double margin_right = setting_number(s, key("table_margin_right"), 0);
    look.tbl_x = v.ml + margin_left;
    look.tbl_w = v.content_w - margin_left - margin_right;
    // The horizontal padding has two keys: the specific one comes first, then the general one,
    // then 8.
    look.th_pad_h = design_length(s, key("table_header_pad_h"), design_length(s, key("table_header_padding"), 8));
    look.tr_pad_h = design_length(s, key("table_row_pad_h"), design_length(s, key("table_row_padding"), 8));
    look.th_pad_v = design_length(s, key("table_header_pad_v"), 0);
    look.tr_pad_v = design_length(s, key("table_row_pad_v"), 0);
    // The fallback height grows with the horizontal padding: at 8 the header gets max(28, 2 * 8 +
    // 14) = 30 and a row max(24, 2 * 8 + 12) = 28.
    look.header_h = design_length(s, key("table_header_height"), std::max(28.0, 2 * look.th_pad_h + 14));
    look.row_h = design_length(s, key("table_row_height"), std::max(24.0, 2 * look.tr_pad_h + 12));
    look.row_spacing = design_length(s, key("table_row_spacing"), 0);
    look.header_gap = design_length(s, key("table_header_margin_bottom"), 0);
    for (int c = 0; c < 4; ++c) {
        // The setting keys number the columns from 1, while the arrays here count from 0.
        const QString n = QString::number(c + 1);
        const double pct = setting_number(s, QStringLiteral("table_col%1_width_pct").arg(n), kWidthFallbacks.at(c));
        // With a table width of 700, the fallback of 45 percent gives the first column 315 units.
        // Each width is made whole separately, so the four may not sum exactly to the table width.
        look.widths.at(c) = whole(look.tbl_w * (pct / 100));
        look.aligns.at(c) = alignment_of(
            setting_text(s, QStringLiteral("table_col%1_align").arg(n), kAlignFallbacks.at(c)), Qt::AlignLeft);
    }
    const double separator_w = setting_number(s, key("table_col_separator_width"), 0);
    // Either the switch or a positive width turns the separators on. With the switch alone the
    // width is 0, so the pen below is raised to 1.
    look.separators = setting_flag(s, key("table_col_border"), false) || separator_w > 0;
    look.separator_pen = line_pen(design_color(s, key("table_col_separator_color"), PRINT_GREY_200),
                                  std::max(separator_w, 1.0), setting(s, key("table_col_separator_style"), {}));
    return look;
}

// A cell's text rectangle: the cell less its paddings, never narrower or lower than nothing.
QRect text_rect(double x, double y, int width, double height, double pad_h, double pad_v)
{
    // A cell 100 wide with a padding of 8 leaves 84 for text; one 10 wide would leave -6 and gets
    // 0 instead.
    return QRect(whole(x + pad_h), whole(y + pad_v), std::max(0, whole(width - 2 * pad_h)),
                 std::max(0, whole(height - 2 * pad_v)));
}

// A border colour of the table; the table-wide border colour stands in for a missing key.
QColor border_color(const QVariantMap& s, const QString& name)
{
    return design_color(s, name, setting_text(s, key("table_border_color"), PRINT_TABLE_BORDER));
}

// Paints background, border, then titles and separators from left to right. It leaves the bold
// header font set on the painter, so the row font has to be chosen after it.
void draw_header_row(const InvoicePaint& p, const TableLook& look, double cy)
{
    const QVariantMap& s = p.v.s;
    QPainter& painter = p.painter;
    const QRect header_rect(whole(look.tbl_x), whole(cy), whole(look.tbl_w), whole(look.header_h));
    painter.fillRect(header_rect, design_color(s, key("table_header_bg"), PRINT_HEADER_SHADE));
    const double border_w = setting_number(s, key("table_header_border_width"), 1);
    // Qt draws a pen of width 0 as a thin line, so a border set to 0 has to be skipped rather than
    // drawn.
    if (border_w > 0) {
        painter.setPen(line_pen(border_color(s, key("table_header_border_color")), border_w,
                                setting(s, key("table_header_border_style"), {})));
        painter.drawRect(header_rect);
    }
    const QPen text_pen(design_color(s, key("table_header_text_color"), PRINT_TEXT));
    painter.setFont(invoice_font(setting_text(s, key("table_font"), p.v.font_family),
                                 setting_number(s, key("table_header_font_size"), 11), QFont::Bold));
    painter.setPen(text_pen);
    double cx = look.tbl_x;
    for (int c = 0; c < 4; ++c) {
        const int cw = look.widths.at(c);
        // No separator is drawn at the table's left edge. The text pen is put back after each one,
        // since the title that follows uses the painter's current pen.
        if (look.separators && cx > look.tbl_x) {
            painter.setPen(look.separator_pen);
            painter.drawLine(QPointF(cx, cy), QPointF(cx, cy + look.header_h));
            painter.setPen(text_pen);
        }
        painter.drawText(text_rect(cx, cy, cw, look.header_h, look.th_pad_h, look.th_pad_v),
                         look.aligns.at(c) | Qt::AlignVCenter, kTitles.at(c));
        cx += cw;
    }
}

// Draws one row at `ry` in the font already set on the painter; draw_table sets it once for all
// rows. `index` is the item's position in the whole receipt, not in the slice.
void draw_item_row(const InvoicePaint& p, const TableLook& look, double ry, const InvoiceLine& line, qsizetype index)
{
    const QVariantMap& s = p.v.s;
    QPainter& painter = p.painter;
    const QRect row_rect(whole(look.tbl_x), whole(ry), whole(look.tbl_w), whole(look.row_h));
    // Odd indexes get the alternate colour, so the second, fourth and sixth items are shaded. A
    // page that starts with item index 7 therefore opens with a shaded row.
    const bool alternate = setting_flag(s, key("table_zebra"), false) && index % 2 == 1;
    painter.fillRect(row_rect, alternate ? design_color(s, key("table_alt_row_bg"), PRINT_ALT_ROW)
                                         : design_color(s, key("table_row_bg"), PRINT_PAPER));
    const double border_w = setting_number(s, key("table_row_border_width"), 1);
    if (border_w > 0) {
        painter.setPen(line_pen(border_color(s, key("table_row_border_color")), border_w,
                                setting(s, key("table_row_border_style"), {})));
        painter.drawRect(row_rect);
    }
    const QPen text_pen(design_color(s, key("table_row_text_color"), PRINT_TABLE_TEXT));
    painter.setPen(text_pen);
    double cx = look.tbl_x;
    for (int c = 0; c < 4; ++c) {
        const int cw = look.widths.at(c);
        if (c > 0 && look.separators) {
            painter.setPen(look.separator_pen);
            painter.drawLine(QPointF(cx, ry), QPointF(cx, ry + look.row_h));
            painter.setPen(text_pen);
        }
        // A long test name wraps inside its cell; numbers stay on one line.
        const QRect cell = text_rect(cx, ry, cw, look.row_h, look.tr_pad_h, look.tr_pad_v);
        if (c == 0) {
            draw_wrapped_within(painter, cell, look.aligns.at(c) | Qt::AlignVCenter, invoice_item_cell(s, line, c));
        } else {
            painter.drawText(cell, look.aligns.at(c) | Qt::AlignVCenter, invoice_item_cell(s, line, c));
        }
        cx += cw;
    }
}

}  // namespace

// The fixed part and the row step must match how far draw_table moves. With no margins, a header
// of 30 and rows of 28, three rows take 30 + 3 * 28 = 114, and the 15 that slice_block adds as the
// gap is the 15 draw_table adds to its result.
TableMeasure table_measure(const InvoiceValues& v)
{
    if (!setting_flag(v.s, key("show_items_table"), true)) return {};
    const TableLook look = table_look(v);
    return {true, look.margin_top + look.header_h + look.header_gap + look.margin_bottom,
            look.row_h + look.row_spacing};
}

double draw_table(const InvoicePaint& p, double cy, const QList<InvoiceLine>& lines, const TableSlice& slice)
{
    if (!setting_flag(p.v.s, key("show_items_table"), true)) return cy;
    const TableLook look = table_look(p.v);
    cy += look.margin_top;
    // The slice is cut to the items there are: first 8 and count 5 on ten items draws indexes 8
    // and 9. An empty slice still draws the header row.
    const qsizetype first = std::clamp<qsizetype>(slice.first, 0, lines.size());
    const qsizetype last = std::clamp<qsizetype>(slice.first + slice.count, first, lines.size());
    // The recorded height includes the spacing after the last row but neither of the table's outer
    // margins.
    const double total_h = look.header_h + look.header_gap + (last - first) * (look.row_h + look.row_spacing);
    p.record(QStringLiteral("items_table"), QRect(whole(look.tbl_x), whole(cy), whole(look.tbl_w), whole(total_h)));

    draw_header_row(p, look, cy);
    // This has to follow the header row, which leaves its own bold font on the painter.
    p.painter.setFont(invoice_font(setting_text(p.v.s, key("table_font"), p.v.font_family),
                                   setting_number(p.v.s, key("table_row_font_size"), 10)));
    double ry = cy + look.header_h + look.header_gap;
    for (qsizetype i = first; i < last; ++i) {
        draw_item_row(p, look, ry, lines.at(i), i);
        ry += look.row_h + look.row_spacing;
    }
    return ry + look.margin_bottom + 15;
}
