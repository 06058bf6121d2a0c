#pragma once

class BorderedTable;
class QPagedPaintDevice;
class QPainter;

// Blocks laid down the pages one under the other, from `top` to no lower than `bottom`; a block
// or a table row that does not fit under the last one goes to the top of a new page.
class PageFlow {
public:
    PageFlow(QPagedPaintDevice& device, QPainter& painter, double top, double bottom);

    // Where the next block begins.
    double y() const { return y_; }
    void advance(double height) { y_ += height; }
    // Turns to a new page unless `height` fits under the last block or the page is still empty.
    void keep(double height);
    // The table's rows down the pages, each page's part closed by its own bottom line.
    void place(const BorderedTable& table);

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    double top_;
    double bottom_;
    double y_;
};
