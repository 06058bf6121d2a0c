/*
 * Turns the settings map into the style that the table's bands and rows share, and holds the small
 * painters for boxes, separators and cell text. from_settings gives each key its own default and
 * works out the values that depend on others, such as the badge and heading fonts. Some settings
 * feed several fields, so changing one key can recolour more than one band. The painters read the
 * finished style and set the pen and brush they need themselves.
 */
#include "render/results/result_table_style.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/results/result_classification.h"
#include "render/settings_values.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ResultTableStyle ResultTableStyle::from_settings(const QVariantMap& settings)
{
    const auto number = [&](const char* key, double fallback) {
        return setting_number(settings, QString::fromLatin1(key), fallback);
    };
    const auto color = [&](const char* key, const QString& fallback) {
        return setting_color(settings, QString::fromLatin1(key), fallback);
    };
    const auto text = [&](const char* key, const QString& fallback) {
        return setting_text(settings, QString::fromLatin1(key), fallback);
    };
    const auto flag = [&](const char* key, bool fallback) {
        return setting_flag(settings, QString::fromLatin1(key), fallback);
    };

    ResultTableStyle s;
    s.tcolor = color("text_color", PRINT_BLACK);

    s.title_color = color("title_color", PRINT_TEAL);
    // Font sizes are raised to at least 1, so a setting of 0 or -3 still gives a font; margins,
    // heights and paddings are taken as set.
    s.title_fsize = std::max(1.0, number("title_font_size", 12));
    s.title_bold = flag("title_bold", true);
    s.title_mb = number("title_margin_bottom", 8);
    s.show_sep = flag("title_separator", true);
    s.sep_color = color("title_separator_color", PRINT_TEAL);
    s.sep_h = number("title_separator_height", 2);
    s.title_align = text("title_align", QStringLiteral("Left"));

    s.fsize = std::max(1.0, number("table_row_font_size", 8));
    // Shares its key with the title but not its default: unset, the label has a colour of its own;
    // once title_color is set, title and label both follow it.
    s.interp_label_color = color("title_color", PRINT_INTERPRETATION_LABEL);
    s.interp_text_color = color("table_row_text_color", PRINT_GREY_700);

    s.th_height = number("table_header_height", 26);
    s.th_color = color("table_header_color", PRINT_TEAL);
    s.th_bw = number("table_header_border_width", 0);
    // Kept as text and made into a QColor when paint_header_box draws the outline.
    s.th_bc = text("table_header_border_color", PRINT_BLACK);
    s.th_pen_style = PageRenderer::_pen_style(
        setting(settings, QStringLiteral("table_header_border_style"), QStringLiteral("solid")));
    s.hdr_font = report_font(std::max(1.0, number("table_header_font_size", 8)), QFont::Bold);
    s.th_text = color("table_header_text_color", PRINT_PAPER);
    s.th_pad_h = number("table_header_pad_h", 4);
    s.th_pad_v = number("table_header_pad_v", 2);
    s.th_mb = number("table_header_margin_bottom", 2);
    s.col_sep_w = number("col_separator_width", 0);
    s.col_sep_color = color("col_separator_color", PRINT_GREY_200);

    // Percentages become fractions here without being scaled to add up to 1. table_columns divides
    // by their sum, so four settings of 50 give each column a quarter of the width before any
    // sharing by content.
    s.c1 = number("col1_width_pct", 35) / 100.0;
    s.c2 = number("col2_width_pct", 20) / 100.0;
    s.c3 = number("col3_width_pct", 15) / 100.0;
    s.c4 = number("col4_width_pct", 30) / 100.0;

    const double row_fsize = s.fsize;
    s.row_h = number("table_row_height", 24);
    s.row_pad_h = number("table_row_pad_h", 4);
    s.row_pad_v = number("table_row_pad_v", 1);
    s.row_spacing = number("table_row_spacing", 0);
    s.row_bw = number("table_row_border_width", 1);
    // A border of 0 needs NoPen, since Qt draws a pen of width 0 as a hairline rather than
    // nothing.
    s.row_pen = s.row_bw > 0 ? QPen(color("table_row_border_color", PRINT_GREY_200), s.row_bw,
                                    PageRenderer::_pen_style(setting(settings, QStringLiteral("table_row_border_style"),
                                                                     QStringLiteral("solid"))))
                             : QPen(Qt::NoPen);
    s.row_alt = color("table_row_alt_color", PRINT_GREY_50);
    s.row_bg = color("table_row_bg_color", PRINT_PAPER);
    s.abnormal_c = color("table_abnormal_color", PRINT_ABNORMAL_ROW);
    s.high_text_c = color("table_high_text_color", PRINT_HIGH_TEXT);
    s.low_text_c = color("table_low_text_color", PRINT_LOW_TEXT);
    s.show_hl_badge = flag("table_show_hl_badge", true);
    s.row_font = report_font(row_fsize);
    s.row_bold_font = report_font(row_fsize, QFont::Bold);
    // One size below the row text but never under 6: rows at 8 get badges at 7, rows at 5 get
    // badges at 6.
    s.badge_font = report_font(std::max(6.0, row_fsize - 1), QFont::Bold);

    // Headings are never smaller than the row text. With rows at 8 the default is 9, and a setting
    // of 6 is raised to 8.
    const double heading_size = std::max(1.0, std::max(row_fsize, number("group_heading_font_size", row_fsize + 1)));
    s.grp_heading_font = report_font(heading_size, QFont::Bold);
    // The heading text colour is looked up in steps: group_heading_text_color, then
    // group_heading_color, then title_color, then teal.
    const QString title_text = text("title_color", PRINT_TEAL);
    const QColor heading_color = setting_color(settings, QStringLiteral("group_heading_color"), title_text);
    s.grp_heading_bg =
        setting_color(settings, QStringLiteral("group_heading_bg"), text("table_header_color", PRINT_TEAL));
    // Replaces whatever alpha the colour had, so the heading is a tint of about a tenth (25 of
    // 255) even when a solid colour is set.
    s.grp_heading_bg.setAlpha(25);
    // The fallback is passed as text, hence name(), which gives the colour without its alpha.
    s.grp_heading_text_color =
        setting_color(settings, QStringLiteral("group_heading_text_color"), heading_color.name());
    return s;
}

// The outline comes after the fill and is centred on the box's edge, so a border 2 wide reaches 1
// beyond it. Without NoBrush, drawRect would fill the box again with the painter's current brush.
// The pen stays changed, so callers set their own before drawing text.
void paint_header_box(QPainter& painter, const ResultTableStyle& style, const QRectF& box)
{
    painter.fillRect(box, style.th_color);
    if (style.th_bw > 0) {
        painter.setPen(QPen(QColor(style.th_bc), style.th_bw, style.th_pen_style));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

// The caller picks the fill. The test on row_bw matches the one that chose row_pen, so a row
// without a border skips the outline.
void paint_row_box(QPainter& painter, const ResultTableStyle& style, const QRectF& box, const QColor& fill)
{
    painter.fillRect(box, fill);
    if (style.row_bw > 0) {
        painter.setPen(style.row_pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

void paint_column_separator(QPainter& painter, const ResultTableStyle& style, double x, double y, double height)
{
    if (style.col_sep_w > 0) {
        // Half the width falls on each side of the boundary: at x = 100, a separator 2 wide covers
        // 99 to 101.
        painter.fillRect(QRectF(x - style.col_sep_w / 2, y, style.col_sep_w, height), style.col_sep_color);
    }
}

// Position and size are cut separately, so the right edge can lose more than one unit: x 10.6 and
// width 20.7 become 10 and 20, ending at 30 instead of 31.3. Widths worked out to fit a text
// exactly need some units to spare.
void draw_cell_text(QPainter& painter, double x, double y, double w, double h, int flags, const QString& text)
{
    const auto whole = [](double v) { return static_cast<int>(std::trunc(v)); };
    painter.drawText(QRect(whole(x), whole(y), whole(w), whole(h)), flags, text);
}
