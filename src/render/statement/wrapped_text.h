#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>

class QPainter;

// The look of a printed text: its font (sized in pixels, one pixel being one unit of the
// painter), colour and alignment, and whether it may wrap.
struct TextStyle {
    TextStyle(const QFont& text_font, const QColor& text_colour, Qt::Alignment text_align = Qt::AlignLeft,
              bool text_wraps = true);

    QFont font;
    QFontMetricsF metrics;
    QColor colour;
    Qt::Alignment align;
    bool wraps;
    // Whole units, as the rich-text engine spaces its lines.
    double line_height;
};

// A text broken into the lines that fit a width, each with its advance.
struct WrappedText {
    struct Line {
        QString text;
        double advance = 0;
    };
    QList<Line> lines;

    double height(const TextStyle& style) const { return lines.size() * style.line_height; }
    // Paints the lines from `top` between `left` and `right`, aligned as the style says.
    void paint(QPainter& painter, const TextStyle& style, double left, double right, double top) const;
};

// `text` broken at its line breaks and, when the style wraps, between words (inside a word
// only when the word alone is wider than `width`). An empty text is one empty line.
WrappedText wrap_text(const QString& text, const TextStyle& style, double width);

// The width `text` needs: all of it on one line, or its widest word when it wraps.
double least_text_width(const QString& text, const TextStyle& style);
