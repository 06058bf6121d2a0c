#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// A table cell's text broken into lines that fit the cell: between words where it can, inside
// a word only when that word alone is wider than the cell. Nothing of the text is cut off.
struct CellText {
    QStringList lines;
    double line_height = 0;

    double height() const { return lines.size() * line_height; }
};

CellText wrap_cell_text(const QString& text, const QFont& font, double width);
// The advance of the cell's widest line in the font it was wrapped in.
double widest_line(const CellText& cell, const QFont& font);
