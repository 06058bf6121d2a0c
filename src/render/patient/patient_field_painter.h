#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

class QPainter;

// The per-call drawing state of one patient block: colours, fonts, label position and the
// measuring switch, with the two helpers every layout draws its fields with.
class PatientFieldPainter {
public:
    PatientFieldPainter(QPainter& painter, bool is_measuring, const QColor& tcolor, const QColor& lcolor, double fsize,
                        const QString& label_pos);

    // Greedy word wrap at blanks; a comma is followed by one blank. Never empty.
    static QStringList _wrap_text(const QString& text, const QFontMetrics& font_metrics, double max_w);

    // Draws one label/value pair with its top-left at (px, py) in `col_w`; returns the y at
    // which the next field starts. Nothing is drawn when measuring.
    double _draw_field(double px, double py, const QString& lbl, const QString& val, double col_w = 1000,
                       bool lbl_bold = false, bool val_bold = true);

    // The width of column a field needs in this block's label position to print its label whole
    // and no word of its value broken: at the left of the value, with room beside it for the
    // value's widest word and at least four characters.
    double field_width(const QString& lbl, bool lbl_bold, const QString& val, bool val_bold) const;

    // The advance of the widest word `_wrap_text` makes of `text`, with the blank after it.
    static double widest_word(const QString& text, const QFontMetrics& font_metrics);

    QPainter& painter;
    const bool is_measuring;
    const QColor tcolor;
    const QColor lcolor;
    const double fsize;
    const QString label_pos;
    const QFont label_font;
    const QFont value_font;
    const QFont label_font_bold;
    const QFont value_font_normal;
    const QFont small_font;
    const QFontMetrics fm_label;
    const QFontMetrics fm_value;

private:
    void draw_text(double x, double baseline, const QString& text, const QFont& font, const QColor& color);
};
