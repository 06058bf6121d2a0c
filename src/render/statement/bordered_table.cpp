/*
 * Lays out a ruled table once and paints it row by row. The constructor fixes column edges shared
 * by all rows, then wraps each cell's text between them and records row heights; painting only
 * reads that layout. The caller supplies each row's top. A row draws its top and side lines but no
 * bottom one, so the last row painted needs paint_closing_line beneath it.
 */
#include "render/statement/bordered_table.h"

#include <QLineF>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// Each column starts at the larger of its share and its least need, then the excess is taken back.
// With width 100, shares 0.5 and 0.5 and needs 70 and 20, the columns start at 70 and 50; the last
// gives back 20, leaving 70 and 30.
QList<double> column_edges(const QList<TableRow>& rows, const QList<double>& shares, double left, double width)
{
    const qsizetype count = shares.size();
    QList<double> least(count, 0.0);
    for (const TableRow& row : rows) {
        qsizetype column = 0;
        for (const TableCell& cell : row.cells) {
            // A spanning cell's need belongs to no single column, so it only moves the column
            // index on.
            if (cell.span == 1 && column < count) {
                const double need = least_text_width(cell.text, *cell.style) + 2 * row.pad_x + BorderedTable::kLine;
                least[column] = std::max(least[column], need);
            }
            column += cell.span;
        }
    }
    QList<double> widths;
    double used = 0;
    for (qsizetype column = 0; column < count; ++column) {
        widths.append(std::max(least.at(column), shares.at(column) * width));
        used += widths.last();
    }
    // Columns give back, down to `floor`, until the table fits.
    const auto give_back = [&](qsizetype column, double floor) {
        // Capped by the excess, so the table never shrinks below `width`.
        const double give = std::min(used - width, widths.at(column) - floor);
        widths[column] -= give;
        used -= give;
    };
    // What the widened columns took comes off the last columns first, down to what they need.
    for (qsizetype column = count - 1; column >= 0 && used > width; --column) give_back(column, least.at(column));
    // Words too wide for any room left are broken inside rather than pushing the table off the
    // page: the widened columns give back down to their shares.
    for (qsizetype column = 0; column < count && used > width; ++column)
        give_back(column, std::min(least.at(column), shares.at(column) * width));
    // What is left over goes to the last.
    if (used < width && count > 0) widths.last() += width - used;
    QList<double> edges{left};
    for (const double column_width : widths) edges.append(edges.last() + column_width);
    return edges;
}

}  // namespace

BorderedTable::BorderedTable(const QList<TableRow>& rows, const QList<double>& shares, double left, double width)
    : edges_(column_edges(rows, shares, left, width))
{
    rows_.reserve(rows.size());
    const double table_right = edges_.last();
    for (const TableRow& row : rows) {
        PlacedRow placed{{}, row.pad_x, row.pad_y, row.background, 0};
        double tallest = 0;
        qsizetype column = 0;
        for (const TableCell& cell : row.cells) {
            // Spans that run past the last column are clamped to the table's right edge, which
            // keeps the index in range.
            const double cell_left = edges_.at(std::min(column, edges_.size() - 1));
            column += cell.span;
            const double cell_right = edges_.at(std::min(column, edges_.size() - 1));
            // The right rule lies inside the table, so a cell touching it loses one more line. If
            // kLine were 1 and pad_x 4, a last cell from 50 to 100 would end at 99 and leave 40
            // for text.
            const double end = cell_right >= table_right ? cell_right - kLine : cell_right;
            const double text_width = end - cell_left - kLine - 2 * row.pad_x;
            PlacedCell laid{wrap_text(cell.text, *cell.style, text_width), cell.style, cell_left, end};
            tallest = std::max(tallest, laid.text.height(*cell.style));
            placed.cells.append(std::move(laid));
        }
        // Counts the top line only; the line below belongs to the next row or the closing line.
        placed.height = kLine + 2 * row.pad_y + tallest;
        rows_.append(std::move(placed));
    }
}

double BorderedTable::height() const
{
    // Starts with the closing line, which no row's height includes.
    double total = kLine;
    for (const PlacedRow& row : rows_) total += row.height;
    return total;
}

void BorderedTable::paint_row(QPainter& painter, qsizetype row, double top) const
{
    const PlacedRow& placed = rows_.at(row);
    const double left = edges_.first();
    const double right = edges_.last();
    if (placed.background.isValid())
        painter.fillRect(QRectF(left, top, right - left, placed.height), placed.background);
    for (const PlacedCell& cell : placed.cells) {
        cell.text.paint(painter, *cell.style, cell.left + kLine + placed.pad_x, cell.right - placed.pad_x,
                        top + kLine + placed.pad_y);
    }
    // One pass for the rules: the top line and the line left of every cell, and the right edge.
    QVarLengthArray<QLineF, 16> lines;
    // A pen is centred on its path, so half a line's shift keeps the full thickness inside the
    // row.
    const double half = kLine / 2;
    lines.append(QLineF(left, top + half, right, top + half));
    for (const PlacedCell& cell : placed.cells)
        lines.append(QLineF(cell.left + half, top, cell.left + half, top + placed.height));
    lines.append(QLineF(right - half, top, right - half, top + placed.height));
    // Flat caps stop lines at their end points, so they don't stick out past the row.
    painter.setPen(QPen(Qt::black, kLine, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(lines.constData(), int(lines.size()));
}

// `bottom` is where the last painted row ends; the line lies just below it.
void BorderedTable::paint_closing_line(QPainter& painter, double bottom) const
{
    painter.setPen(QPen(Qt::black, kLine, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QLineF(edges_.first(), bottom + kLine / 2, edges_.last(), bottom + kLine / 2));
}
