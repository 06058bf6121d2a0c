/*
 * Breaks a text into lines that fit a width and paints them from the same font metrics. wrap_text
 * splits at line ends and hands each paragraph to wrap_paragraph, which fills lines word by word
 * and turns to break_word for a word wider than the line. Each line keeps its measured advance, so
 * paint can align it without measuring again.
 */
#include "render/statement/wrapped_text.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtMath>

// line_height is computed from metrics, so metrics must stay declared before it in the struct. An
// ascent of 11.2 and a descent of 3.1 give a line of 15 units.
TextStyle::TextStyle(const QFont& text_font, const QColor& text_colour, Qt::Alignment text_align, bool text_wraps)
    : font(text_font), metrics(text_font), colour(text_colour), align(text_align), wraps(text_wraps),
      line_height(qCeil(metrics.ascent() + metrics.descent()))
{}

namespace {

// Letters placed as the measuring laid them out: the printer's own layout would space them at
// its resolution.
void draw_as_measured(QPainter& painter, const QString& text, const QFont& font, const QPointF& top_left)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    layout.draw(&painter, top_left);
}

}  // namespace

void WrappedText::paint(QPainter& painter, const TextStyle& style, double left, double right, double top) const
{
    painter.setFont(style.font);
    painter.setPen(style.colour);
    // drawText places text by its baseline while `top` is the upper edge of the first line, hence
    // the ascent.
    double baseline = top + style.metrics.ascent();
    for (const Line& line : lines) {
        double x = left;
        if (style.align & Qt::AlignRight)
            x = right - line.advance;
        else if (style.align & Qt::AlignHCenter)
            x = left + (right - left - line.advance) / 2;
        // The layout is placed by its top left corner, not its baseline, so the ascent is taken
        // off again on this path.
        if (style.font.letterSpacing() != 0)
            draw_as_measured(painter, line.text, style.font, QPointF(x, baseline - style.metrics.ascent()));
        else if (!line.text.isEmpty())
            painter.drawText(QPointF(x, baseline), line.text);
        baseline += style.line_height;
    }
}

namespace {

// Appends `word`'s pieces that fit `width` each, the last left open in `line`.
void break_word(const QString& word, const QFontMetricsF& metrics, double width, WrappedText& wrapped, QString& line)
{
    for (const QChar c : word) {
        const QString longer = line + c;
        // A line is cut only once it holds something, so even a width narrower than one letter
        // gives one letter a line and no empty lines.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            wrapped.lines.append({line, metrics.horizontalAdvance(line)});
            line = c;
        } else {
            line = longer;
        }
    }
}

void wrap_paragraph(const QString& paragraph, const TextStyle& style, double width, WrappedText& wrapped)
{
    const double whole = style.metrics.horizontalAdvance(paragraph);
    // A paragraph that fits keeps its spaces as typed; one that is wrapped has each run of spaces
    // reduced to one and loses those at its ends.
    if (!style.wraps || whole <= width) {
        wrapped.lines.append({paragraph, whole});
        return;
    }
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (style.metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty()) wrapped.lines.append({line, style.metrics.horizontalAdvance(line)});
        line.clear();
        if (style.metrics.horizontalAdvance(word) <= width)
            line = word;
        else
            break_word(word, style.metrics, width, wrapped, line);
    }
    // The last line is still open here. A paragraph of nothing but spaces, too wide to fit, ends
    // as one empty line.
    wrapped.lines.append({line, style.metrics.horizontalAdvance(line)});
}

}  // namespace

WrappedText wrap_text(const QString& text, const TextStyle& style, double width)
{
    WrappedText wrapped;
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) wrap_paragraph(paragraph, style, width, wrapped);
    return wrapped;
}

double least_text_width(const QString& text, const TextStyle& style)
{
    static const QRegularExpression kBreaks(QStringLiteral("[ \\r\\n]+"));
    double least = 0;
    // Words are parted at the same spaces and line ends as in wrap_text, so at this width or more
    // no word has to be cut.
    for (const QString& part : style.wraps ? text.split(kBreaks, Qt::SkipEmptyParts) : text.split(QLatin1Char('\n')))
        least = std::max(least, style.metrics.horizontalAdvance(part));
    return least;
}
