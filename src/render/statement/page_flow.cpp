/*
 * Moves a position down the current page as blocks and table rows are placed, turning the page
 * when the next one would pass the bottom.
 */
#include "render/statement/page_flow.h"

#include "render/statement/bordered_table.h"

#include <QPagedPaintDevice>

PageFlow::PageFlow(QPagedPaintDevice& device, QPainter& painter, double top, double bottom)
    : device_(device), painter_(painter), top_(top), bottom_(bottom), y_(top)
{}

void PageFlow::keep(double height)
{
    if (y_ + height <= bottom_ || y_ <= top_) return;
    device_.newPage();
    y_ = top_;
}

void PageFlow::place(const BorderedTable& table)
{
    for (qsizetype row = 0; row < table.row_count(); ++row) {
        const double height = table.row_height(row);
        // The closing line is counted with the row, so it has room if the page ends there: with
        // the bottom at 100 and y_ at 80, a 19-unit row stays and a 20-unit row moves on. At the
        // top of a page a row is painted however tall it is, since turning would gain no space.
        if (y_ + height + BorderedTable::kLine > bottom_ && y_ > top_) {
            if (row > 0) table.paint_closing_line(painter_, y_);
            device_.newPage();
            y_ = top_;
        }
        table.paint_row(painter_, row, y_);
        y_ += height;
    }
    table.paint_closing_line(painter_, y_);
    y_ += BorderedTable::kLine;
}
