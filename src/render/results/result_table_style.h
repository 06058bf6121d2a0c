#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class QPainter;

// Everything a result table reads from its content section settings, with the table's own
// defaults, and the fonts, pens and colours derived from them.
struct ResultTableStyle {
    static ResultTableStyle from_settings(const QVariantMap& settings);

    QColor tcolor;

    // Title band
    QColor title_color;
    double title_fsize = 12;
    bool title_bold = true;
    double title_mb = 8;
    bool show_sep = true;
    QColor sep_color;
    double sep_h = 2;
    QString title_align;

    // Interpretation line
    double fsize = 8;
    QColor interp_label_color;
    QColor interp_text_color;

    // Column header
    double th_height = 26;
    QColor th_color;
    double th_bw = 0;
    QString th_bc;
    Qt::PenStyle th_pen_style = Qt::SolidLine;
    QFont hdr_font;
    QColor th_text;
    double th_pad_h = 4;
    double th_pad_v = 2;
    double th_mb = 2;
    double col_sep_w = 0;
    QColor col_sep_color;

    // Column shares of the four-column layouts
    double c1 = 0.35;
    double c2 = 0.20;
    double c3 = 0.15;
    double c4 = 0.30;

    // Rows
    double row_h = 24;
    double row_pad_h = 4;
    double row_pad_v = 1;
    double row_spacing = 0;
    double row_bw = 1;
    QPen row_pen;
    QColor row_alt;
    QColor row_bg;
    QColor abnormal_c;
    QColor high_text_c;
    QColor low_text_c;
    bool show_hl_badge = true;
    QFont row_font;
    QFont row_bold_font;
    QFont badge_font;
    QFont grp_heading_font;
    QColor grp_heading_bg;
    QColor grp_heading_text_color;
};

// The header row's box: fill, then the outline when the header border is wider than 0.
void paint_header_box(QPainter& painter, const ResultTableStyle& style, const QRectF& box);
// A row's box: fill, then the outline with the row pen when the row border is wider than 0.
void paint_row_box(QPainter& painter, const ResultTableStyle& style, const QRectF& box, const QColor& fill);
// The column separator centred on the boundary at `x`, `height` tall from `y`.
void paint_column_separator(QPainter& painter, const ResultTableStyle& style, double x, double y, double height);
// Text in a whole-unit box (each value truncated toward zero), on one line, clipped.
void draw_cell_text(QPainter& painter, double x, double y, double w, double h, int flags, const QString& text);
