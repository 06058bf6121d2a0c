/*
 * Measures and paints the box of totals at the right of the content area. Its height follows the
 * number of lines from invoice_total_lines(), which both functions ask for, so a line added there
 * enlarges the box and the space reserved for it alike.
 */
#include "render/invoice/invoice_totals_box.h"

#include "render/invoice/invoice_data.h"
#include "render/print_palette.h"
#include "render/settings_values.h"

#include <QPainter>

namespace {

constexpr int kSpaceAbove = 10;
constexpr int kSpaceBelow = 20;
constexpr int kLineHeight = 22;
constexpr int kInset = 8;
// Above the first line and below the last.
constexpr int kBoxPadding = 5;

// Three lines need 2 * 5 + 3 * 22 = 76.
int box_height(qsizetype lines) { return 2 * kBoxPadding + static_cast<int>(lines) * kLineHeight; }

}  // namespace

InvoiceBlock totals_block(const InvoiceValues& v)
{
    if (!setting_flag(v.s, QStringLiteral("show_totals"), true)) return {};
    return {static_cast<double>(kSpaceAbove + box_height(invoice_total_lines(v.receipt).size())), kSpaceBelow};
}

double draw_totals(const InvoicePaint& p, double cy)
{
    const InvoiceValues& v = p.v;
    if (!setting_flag(v.s, QStringLiteral("show_totals"), true)) return cy;
    QPainter& painter = p.painter;
    // The space above belongs to the measured height, so it has to be added before the box is
    // placed.
    cy += kSpaceAbove;
    const int totals_w = whole(v.content_w * 0.45);
    // The table's right margin is taken off as well, which keeps the box in line with the table's
    // right edge.
    const int totals_x =
        v.ml + v.content_w - totals_w - whole(setting_number(v.s, QStringLiteral("table_margin_right"), 0));
    const QList<InvoiceTotalLine> lines = invoice_total_lines(v.receipt);
    const QRect totals_rect(totals_x, whole(cy), totals_w, box_height(lines.size()));
    p.record(QStringLiteral("totals"), totals_rect);

    const QColor text_color = design_color(v.s, QStringLiteral("totals_text_color"), PRINT_TEXT);
    // Fill first, then the outline, which the fill would otherwise partly cover.
    painter.fillRect(totals_rect, design_color(v.s, QStringLiteral("totals_bg"), PRINT_PAPER));
    painter.setPen(QPen(design_color(v.s, QStringLiteral("totals_border_color"), PRINT_LIGHT_RULE), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(totals_rect);

    const int half = totals_w / 2;
    int ty = totals_rect.top() + kBoxPadding;
    for (const InvoiceTotalLine& line : lines) {
        // Each branch sets font and pen, as the painter still holds those of the line before. The
        // grand total is tested first and so wins over an amount due.
        if (line.grand_total) {
            painter.fillRect(QRect(totals_x, ty, totals_w, kLineHeight),
                             design_color(v.s, QStringLiteral("totals_highlight_bg"), PRINT_SHADE));
            painter.setFont(invoice_font(v.font_family, v.base_size, QFont::Bold));
            painter.setPen(text_color);
        } else if (line.amount_due) {
            painter.setFont(invoice_font(v.font_family, v.base_size - 1, QFont::Bold));
            painter.setPen(QColor(PRINT_DUE_RED));
        } else {
            painter.setFont(invoice_font(v.font_family, v.base_size - 1));
            painter.setPen(text_color);
        }
        painter.drawText(QRect(totals_x + kInset, ty, half, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter, line.label);
        // In a box 225 wide, `half` is 112 and the amounts end at 216, just inside the right edge.
        painter.drawText(QRect(totals_x + half, ty, half - kInset, kLineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         invoice_total_text(v.s, line));
        ty += kLineHeight;
    }
    // Counted from the box as painted, at its whole-number top.
    return totals_rect.top() + totals_rect.height() + kSpaceBelow;
}
