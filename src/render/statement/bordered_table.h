#pragma once

#include "render/statement/wrapped_text.h"

#include <QColor>
#include <QList>
#include <QString>

class QPainter;

struct TableCell {
    QString text;
    const TextStyle* style = nullptr;
    int span = 1;
};

struct TableRow {
    QList<TableCell> cells;
    double pad_x = 0;
    double pad_y = 0;
    QColor background;  // none when invalid
};

// A table ruled with one-unit black lines around and between every cell, one line between
// neighbours. Each column takes its share of the width, widened to what its one-line texts and
// its longest words need with the cell padding, the last columns giving way for that first.
// Every text is wrapped once, here; pages then place the rows one by one.
class BorderedTable {
public:
    BorderedTable(const QList<TableRow>& rows, const QList<double>& shares, double left, double width);

    qsizetype row_count() const { return rows_.size(); }
    // The row's height with its top line.
    double row_height(qsizetype row) const { return rows_.at(row).height; }
    // All rows with the closing line.
    double height() const;
    // Paints the row with its top line and its side lines from `top`.
    void paint_row(QPainter& painter, qsizetype row, double top) const;
    // The line under the last row placed on a page, its top at `bottom`.
    void paint_closing_line(QPainter& painter, double bottom) const;
    static constexpr double kLine = 1.0;

private:
    struct PlacedCell {
        WrappedText text;
        const TextStyle* style = nullptr;
        double left = 0;   // the cell's left line
        double right = 0;  // where the next cell's line begins
    };
    struct PlacedRow {
        QList<PlacedCell> cells;
        double pad_x = 0;
        double pad_y = 0;
        QColor background;
        double height = 0;
    };

    QList<double> edges_;
    QList<PlacedRow> rows_;
};
