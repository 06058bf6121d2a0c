/*
 * Lays out and paints single label/value pairs of a patient block, and works out how wide a column
 * such a pair needs. `_draw_field` places the label by `label_pos`, wraps the value with
 * `_wrap_text` and returns where the next field starts. Painting goes through `draw_text`, which
 * does nothing when measuring, so a measuring pass takes the same steps and returns the same
 * heights as a painting one. `field_width` mirrors the spacing in `_draw_field`; a change to one
 * needs the same change in the other.
 */
#include "render/patient/patient_field_painter.h"

#include "render/render_helpers.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Members are initialised in the order the class declares them, not the order written here, so the
// fonts must stay declared before the metrics built from them. The small font is kept at size 1 or
// more.
PatientFieldPainter::PatientFieldPainter(QPainter& painter_, bool is_measuring_, const QColor& tcolor_,
                                         const QColor& lcolor_, double fsize_, const QString& label_pos_)
    : painter(painter_), is_measuring(is_measuring_), tcolor(tcolor_), lcolor(lcolor_), fsize(fsize_),
      label_pos(label_pos_), label_font(report_font(fsize_)), value_font(report_font(fsize_, QFont::Bold)),
      label_font_bold(report_font(fsize_, QFont::Bold)), value_font_normal(report_font(fsize_, QFont::Normal)),
      small_font(report_font(std::max(1.0, fsize_ - 1))), fm_label(label_font), fm_value(value_font)
{}

namespace {

// A word wider than the column is cut into chunks that each fit, never between the two halves
// of a character outside the basic plane, so that no value runs over its neighbours.
QStringList chunks_that_fit(const QString& word, const QFontMetrics& font_metrics, double max_w)
{
    if (font_metrics.horizontalAdvance(word) <= max_w) return {word};
    QStringList chunks;
    QString chunk;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const qsizetype length = word.at(i).isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
        const QString character = word.mid(i, length);
        // The check for an empty chunk lets a single character wider than the column stand alone,
        // so no empty chunks are produced and the loop moves on even at a tiny or negative width.
        if (!chunk.isEmpty() && font_metrics.horizontalAdvance(chunk + character) > max_w) {
            chunks << chunk;
            chunk.clear();
        }
        chunk += character;
        // Steps over the second half of a surrogate pair, which was already taken with the first.
        i += length - 1;
    }
    chunks << chunk;
    return chunks;
}

// The text as it is wrapped: a comma is followed by one blank.
QString comma_spaced(const QString& text)
{
    QString spaced = text;
    spaced.replace(QLatin1Char(','), QStringLiteral(", "));
    // Undoes the doubling where the text already had a blank: "a, b" becomes "a,  b" and then "a,
    // b" again, while "a,b" simply becomes "a, b".
    spaced.replace(QStringLiteral(",  "), QStringLiteral(", "));
    return spaced;
}

}  // namespace

QStringList PatientFieldPainter::_wrap_text(const QString& text, const QFontMetrics& font_metrics, double max_w)
{
    QStringList lines;
    for (const QString& paragraph : comma_spaced(text).split(QLatin1Char('\n'))) {
        QString current;
        for (const QString& whole_word : paragraph.split(QLatin1Char(' '))) {
            for (const QString& word : chunks_that_fit(whole_word, font_metrics, max_w)) {
                // The blank after the word counts towards the width, which is why `widest_word`
                // measures it too. A word that fits only without its blank still gets a line of
                // its own.
                const QString candidate = current + word + QLatin1Char(' ');
                if (font_metrics.horizontalAdvance(candidate) <= max_w) {
                    current = candidate;
                    continue;
                }
                if (!current.isEmpty()) {
                    lines << current.trimmed();
                }
                current = word + QLatin1Char(' ');
            }
        }
        // An empty paragraph still yields one empty word and its blank, so a blank line in the
        // value is kept as an empty line.
        if (!current.isEmpty()) {
            lines << current.trimmed();
        }
    }
    if (lines.isEmpty()) {
        lines << QString();
    }
    return lines;
}

double PatientFieldPainter::widest_word(const QString& text, const QFontMetrics& font_metrics)
{
    // Breaks at the same places as `_wrap_text`, but does not cut overlong words, since the result
    // is the width at which no cutting is needed. Text without words gives 0.
    static const QRegularExpression breaks(QStringLiteral("[ \n]"));
    double widest = 0;
    for (const QString& word : comma_spaced(text).split(breaks, Qt::SkipEmptyParts)) {
        widest = std::max(widest, static_cast<double>(font_metrics.horizontalAdvance(word + QLatin1Char(' '))));
    }
    return widest;
}

double PatientFieldPainter::field_width(const QString& lbl, bool lbl_bold, const QString& val, bool val_bold) const
{
    const QFontMetrics lmetrics(lbl_bold ? label_font_bold : label_font);
    const QFontMetrics vmetrics(val_bold ? value_font : value_font_normal);
    if (label_pos == QLatin1String("Hidden")) {
        return widest_word(val, vmetrics) + 1;
    }
    if (label_pos == QLatin1String("Top")) {
        return std::max(static_cast<double>(lmetrics.horizontalAdvance(lbl)), widest_word(val, vmetrics)) + 1;
    }
    if (label_pos == QLatin1String("Inline")) {
        // The label runs on in the value's type.
        return std::max(static_cast<double>(lmetrics.horizontalAdvance(lbl)),
                        widest_word(lbl + QLatin1Char(' ') + val, vmetrics))
               + 1;
    }
    const double value_room = std::max(4.0 * vmetrics.averageCharWidth(), widest_word(val, vmetrics));
    // The two fours are the gap after the label and the margin at the column's right edge, both
    // taken off again in `_draw_field`. A label of 40 with its colon and a widest word of 60 give
    // 40 + 4 + 4 + 60 + 1 = 109, which leaves the value 61 to wrap in, one more than it needs.
    return lmetrics.horizontalAdvance(lbl + QLatin1Char(':')) + 4 + 4 + value_room + 1;
}

// The returned y is the top plus one row per value line plus `extra`. At size 9 a row is 15 high,
// so a two-line value beside its label takes 30 + 6 = 36, and under its label 30 + 15 = 45.
double PatientFieldPainter::_draw_field(double px, double py, const QString& lbl, const QString& val, double col_w,
                                        bool lbl_bold, bool val_bold)
{
    const QFont& lfont = lbl_bold ? label_font_bold : label_font;
    const QFont& vfont = val_bold ? value_font : value_font_normal;
    const QFontMetrics lmetrics(lfont);
    const QFontMetrics vmetrics(vfont);
    const double row_h = fsize + 6;
    const int label_room = std::max(1, static_cast<int>(std::trunc(col_w)));
    // A label never runs out of its column: one too wide for it is cut short with "…".
    const auto fitted_label = [&](const QString& text) {
        return isolated_field(lmetrics.elidedText(text, Qt::ElideRight, label_room));
    };

    double value_x = px;
    double first_baseline = py + vmetrics.ascent();
    double wrap_w = col_w;
    QString shown = isolated_field(val);
    double extra = 6;

    if (label_pos == QLatin1String("Top")) {
        draw_text(px, py + lmetrics.ascent(), fitted_label(lbl), lfont, lcolor);
        first_baseline = py + lmetrics.ascent() + fsize + 4;
        extra = fsize + 6;
    } else if (label_pos == QLatin1String("Inline")) {
        // No separate label is drawn here: label and value wrap together as one text, in the
        // value's font and colour.
        shown = isolated_field(lbl) + QLatin1Char(' ') + shown;
    } else if (label_pos != QLatin1String("Hidden")) {
        const QString with_colon = fitted_label(lbl + QLatin1Char(':'));
        const double lbl_w = lmetrics.horizontalAdvance(with_colon) + 4;
        draw_text(px, py + lmetrics.ascent(), with_colon, lfont, lcolor);
        // The value stays beside the label only if about four average characters fit there;
        // otherwise `value_x` and `wrap_w` keep their starting values and the value gets the full
        // column.
        if (col_w - lbl_w - 4 >= 4 * vmetrics.averageCharWidth()) {
            value_x = px + lbl_w;
            wrap_w = col_w - lbl_w - 4;
        } else {
            // A label that leaves the value too little room puts the value under it.
            first_baseline = py + lmetrics.ascent() + fsize + 4;
            // Accounts for the label's own line, as in the "Top" position; without it the next
            // field would overlap the value's last line.
            extra = fsize + 6;
        }
    }

    // Wrapping runs when measuring as well, because the line count decides the returned height.
    const QStringList lines = _wrap_text(shown, vmetrics, wrap_w);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        draw_text(value_x, first_baseline + static_cast<double>(i) * row_h, lines[i], vfont, tcolor);
    }
    return py + static_cast<double>(lines.size()) * row_h + extra;
}

void PatientFieldPainter::draw_text(double x, double baseline, const QString& text, const QFont& font,
                                    const QColor& color)
{
    if (is_measuring) {
        return;
    }
    painter.setPen(QPen(color));
    painter.setFont(font);
    painter.drawText(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(baseline)), text);
}
