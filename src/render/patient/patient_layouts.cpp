/*
 * Places the patient fields in one of five arrangements and works out how much width an
 * arrangement needs. Each layout function starts at the top of the text area and returns the y
 * from which layout_patient_fields derives the block height; the border or bottom line is drawn
 * last, because it depends on that height. field_room runs the same geometry backwards, from text
 * widths to area width. The gaps, paddings and fonts therefore appear twice, once in the drawing
 * functions and once in room_for, and must be changed together.
 */
#include "render/patient/patient_layouts.h"

#include "render/patient/patient_field_painter.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/results/result_classification.h"
#include "render/settings_values.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Cuts towards zero rather than rounding: 7.9 becomes 7. It serves the calls that take whole
// coordinates or widths.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

// Text that is not a number gives 2, and zero or a negative count gives 1. Callers divide by the
// result and take remainders with it, so it must stay at least 1.
int column_count(const QVariantMap& settings)
{
    bool ok = false;
    const int count = setting(settings, QStringLiteral("column_count"), 2).toInt(&ok);
    return std::max(1, ok ? count : 2);
}

// The prefix selects a family of settings: "divider" reads divider_color, divider_width and
// divider_style. The color and width arguments are only the fallbacks.
QPen styled_pen(const QVariantMap& settings, const QString& prefix, const QString& color, double width)
{
    return QPen(
        setting_color(settings, prefix + QStringLiteral("_color"), color),
        setting_number(settings, prefix + QStringLiteral("_width"), width),
        PageRenderer::_pen_style(setting(settings, prefix + QStringLiteral("_style"), QStringLiteral("solid"))));
}

double compact_layout(PatientFieldPainter& fp, const QRectF& rect, const QVariantMap& settings,
                      const QList<PatientField>& fields, const PatientTextArea& area)
{
    QStringList values;
    for (const PatientField& field : fields) {
        values << isolated_field(field.value);
    }
    // One line: what does not fit beside the code is cut short with "…", never drawn under it.
    const QString line =
        QFontMetrics(fp.value_font)
            .elidedText(values.join(setting_text(settings, QStringLiteral("compact_separator"), QStringLiteral(" | "))),
                        Qt::ElideRight, std::max(1, whole(area.content_avail_w)));
    fp.painter.setPen(fp.tcolor);
    fp.painter.setFont(fp.value_font);
    fp.painter.drawText(QRectF(area.x0, area.y0, area.content_avail_w, rect.height() - 12),
                        Qt::AlignLeft | Qt::AlignVCenter, line);
    // Returns the top, not the bottom of the line. The height then normally comes from the
    // rectangle, in which the line is centred vertically.
    return area.y0;
}

// The test looks at the printed label, not the key. A patient name relabelled "Full name" is thus
// laid out as an ordinary field, while a free field labelled "Name" becomes the heading.
bool is_name_label(const QString& label)
{
    const QString lowered = label.toLower();
    return lowered == QLatin1String("patient") || lowered == QLatin1String("name")
           || lowered == QLatin1String("patient name");
}

// The name is set as a larger bold heading without its label, and the other fields fill three
// columns below it, each column from top to bottom. This differs from column_layout, which fills
// row by row.
double three_column_layout(PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields,
                           const PatientTextArea& area)
{
    const double col_w = area.content_avail_w / 3;
    QString name;
    QList<PatientField> remaining;
    for (const PatientField& field : fields) {
        if (is_name_label(field.label)) {
            // If several fields carry a name label, the last one supplies the heading and the
            // earlier ones are not printed.
            name = field.value;
        } else {
            remaining << field;
        }
    }
    double cy_start = area.y0;
    if (!name.isEmpty()) {
        const QFont heading_font = report_font(fp.fsize + 4, QFont::Bold);
        const QFontMetrics heading_metrics(heading_font);
        const QStringList lines = PatientFieldPainter::_wrap_text(isolated_field(name), heading_metrics, col_w - 10);
        // Only the drawing is skipped while measuring. The wrapping above and the advance below
        // must run in both cases, or the measured height would differ from the drawn one.
        if (!fp.is_measuring) {
            fp.painter.setFont(heading_font);
            fp.painter.setPen(fp.tcolor);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // This overload of drawText takes the baseline, hence the added ascent.
                fp.painter.drawText(whole(area.x0),
                                    whole(area.y0 + heading_metrics.ascent() + static_cast<double>(i) * (fp.fsize + 8)),
                                    lines[i]);
            }
        }
        // The advance uses the same line step as the drawing loop plus a gap of 8: with fsize 10,
        // two lines move the columns down by 2 * 18 + 8 = 44.
        cy_start = area.y0 + static_cast<double>(lines.size()) * (fp.fsize + 8) + 8;
    }
    // Rounds up: 7 fields give 3 rows, so the columns hold 3, 3 and 1. With no fields it is 0, but
    // the loop that divides by it then does not run.
    const qsizetype rows_per_col = (remaining.size() + 2) / 3;
    std::array<double, 3> tops{cy_start, cy_start, cy_start};
    for (qsizetype j = 0; j < remaining.size(); ++j) {
        const auto column = static_cast<size_t>(std::min<qsizetype>(j / rows_per_col, 2));
        const PatientField& field = remaining[j];
        // Each column keeps its own top, so a value that wraps pushes down only the fields beneath
        // it.
        tops[column] = fp._draw_field(area.x0 + static_cast<double>(column) * col_w, tops[column], field.label,
                                      field.value, col_w - 15, field.label_bold, field.value_bold);
    }
    const double max_y = *std::max_element(tops.begin(), tops.end());
    if (setting_flag(settings, QStringLiteral("divider_show"), true)) {
        fp.painter.setPen(styled_pen(settings, QStringLiteral("divider"), PRINT_GREY_300, 1));
        for (int column = 1; column < 3; ++column) {
            // Field text is given col_w - 15, so the line stands 5 after that room and 10 before
            // the next column. It starts at the area's top and so runs beside the heading too.
            const int x = whole(area.x0 + column * col_w - 10);
            fp.painter.drawLine(x, whole(area.y0), x, whole(max_y));
        }
    }
    return max_y + 10;
}

double vertical_layout(PatientFieldPainter& fp, const QList<PatientField>& fields, const PatientTextArea& area)
{
    double y0 = area.y0;
    for (const PatientField& field : fields) {
        y0 = fp._draw_field(area.x0, y0, field.label, field.value, area.content_avail_w - 10, field.label_bold,
                            field.value_bold);
    }
    return y0;
}

// Used for measuring as well as drawing, so that wrapping, row heights and room_for work with the
// font that is printed.
QFont table_cell_font(const QVariantMap& settings, double size, bool bold)
{
    QFont font(setting_text(settings, QStringLiteral("table_font_family"), QStringLiteral("Segoe UI")));
    font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// A field's own bold switch, where the template sets one, else the table's.
bool own_or_table_flag(const QVariantMap& settings, const QString& prefix, const PatientField& field, bool own,
                       bool table)
{
    // The field's flag already holds a default when nothing was set, so only the presence of the
    // key tells a deliberate choice from a default.
    return settings.contains(prefix + field.key) ? own : table;
}

// Works in two passes. The first wraps every value and finds the row heights; the second paints
// the cells. They cannot be merged, because a cell's background needs the height of its whole row,
// which a later field in that row may still raise.
double table_layout(PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields,
                    const PatientTextArea& area)
{
    const auto number = [&](const char* key, double fallback) {
        return setting_number(settings, QString::fromLatin1(key), fallback);
    };
    const auto color = [&](const char* key, const QString& fallback) {
        return setting_color(settings, QString::fromLatin1(key), fallback);
    };
    const double label_size = number("table_label_font_size", fp.fsize);
    const double value_size = number("table_value_font_size", fp.fsize);
    const bool table_label_bold = setting_flag(settings, QStringLiteral("table_label_bold"), false);
    const bool table_value_bold = setting_flag(settings, QStringLiteral("table_value_bold"), true);
    const double pad_h = number("table_cell_pad_h", 4);
    const double pad_v = number("table_cell_pad_v", 2);
    const double min_row_h = number("table_row_height", fp.fsize + 14);
    const double margin = number("table_margin", 10);
    const double border_width = number("table_border_width", 1);
    const double radius = number("table_border_radius", 0);

    const double tbl_w = area.content_avail_w - 2 * margin;
    // With the default margin of 10 the table begins exactly at area.x0; a larger margin moves it
    // right. An area 500 wide gives a table 480 wide.
    const double tbl_x0 = area.x0 + margin - 10;
    const int cols = column_count(settings);
    const auto count = static_cast<int>(fields.size());
    // Rounds up, so 5 fields in 2 columns take 3 rows and the last row is left half filled. No
    // fields give no rows and a table of height 0.
    const int num_rows = (count + cols - 1) / cols;
    // Despite the name, this is the width of one label/value pair for any column count. For a 480
    // wide table with 2 columns it is 240, which the default 35 percent splits into 84 for the
    // label and 156 for the value.
    const double half_w = tbl_w / cols;
    const double lbl_w = half_w * number("table_label_col_pct", 35) / 100.0;
    const double val_w = half_w - lbl_w;
    const double val_text_w = std::max(1.0, val_w - 2 * pad_h);
    const double line_pitch = QFontMetrics(table_cell_font(settings, value_size, table_value_bold)).height() + 2;

    std::vector<QStringList> value_lines;
    std::vector<double> row_heights(static_cast<size_t>(num_rows), 0.0);
    for (int i = 0; i < count; ++i) {
        const PatientField& field = fields[i];
        const bool bold =
            own_or_table_flag(settings, QStringLiteral("value_bold_"), field, field.value_bold, table_value_bold);
        value_lines.push_back(PatientFieldPainter::_wrap_text(
            isolated_field(field.value), QFontMetrics(table_cell_font(settings, value_size, bold)), val_text_w));
        // For example, 3 lines at a pitch of 18 with padding 2 need 58, which beats a minimum row
        // height of 24. The tallest cell decides for the row.
        const double need =
            std::max(min_row_h, static_cast<double>(value_lines.back().size()) * line_pitch + 2 * pad_v);
        auto& row_h = row_heights[static_cast<size_t>(i / cols)];
        row_h = std::max(row_h, need);
    }
    std::vector<double> row_tops;
    double tbl_h = 0;
    for (double h : row_heights) {
        row_tops.push_back(area.y0 + tbl_h);
        tbl_h += h;
    }

    QPainter& painter = fp.painter;
    // The clip, pens and fonts set below must not outlast the table, since the block's border is
    // drawn afterwards with the same painter.
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(tbl_x0, area.y0, tbl_w, tbl_h), radius, radius);
    // The clip gives the filled cells the table's rounded corners, so it has to be set before the
    // first fillRect.
    painter.setClipPath(outline);
    for (int i = 0; i < count; ++i) {
        const PatientField& field = fields[i];
        const auto row = static_cast<size_t>(i / cols);
        const double left = tbl_x0 + (i % cols) * half_w;
        const double top = row_tops[row];
        const double height = row_heights[row];
        painter.fillRect(QRectF(left, top, lbl_w, height), color("table_label_bg", PRINT_SLATE_50));
        painter.setPen(color("table_label_color", PRINT_SLATE_900));
        const QFont label_font = table_cell_font(
            settings, label_size,
            own_or_table_flag(settings, QStringLiteral("label_bold_"), field, field.label_bold, table_label_bold));
        painter.setFont(label_font);
        const QRectF label_box(left + pad_h, top + pad_v, lbl_w - 2 * pad_h, height - 2 * pad_v);
        // Labels stay on one line and are cut with an ellipsis, while values wrap; only the values
        // can make a row taller.
        painter.drawText(
            label_box, Qt::AlignLeft | Qt::AlignVCenter,
            isolated_field(QFontMetrics(label_font)
                               .elidedText(field.label, Qt::ElideRight, std::max(1, whole(label_box.width())))));

        const double value_left = left + lbl_w;
        // Rows count from 0, so the second, fourth and so on take the alternate colour. Label
        // cells keep one colour throughout.
        painter.fillRect(QRectF(value_left, top, val_w, height),
                         row % 2 ? color("table_alt_value_bg", PRINT_ZINC_100) : color("table_value_bg", PRINT_PAPER));
        const QFont value_font = table_cell_font(
            settings, value_size,
            own_or_table_flag(settings, QStringLiteral("value_bold_"), field, field.value_bold, table_value_bold));
        const QFontMetrics value_metrics(value_font);
        const double pitch = value_metrics.height() + 2;
        const QStringList& lines = value_lines[static_cast<size_t>(i)];
        // Centres the lines in the row: a single line with pitch 18 in a row 58 high starts 20
        // below the row's top.
        const double first_top = top + (height - static_cast<double>(lines.size()) * pitch) / 2;
        painter.setPen(color("table_value_color", PRINT_SLATE_700));
        painter.setFont(value_font);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            painter.drawText(whole(value_left + pad_h),
                             whole(first_top + static_cast<double>(k) * pitch + value_metrics.ascent()), lines[k]);
        }
    }
    // A width of 0 switches off the gridlines and the outer border together, whatever their own
    // flags say. They are drawn after the cells, whose backgrounds would otherwise cover them.
    if (border_width > 0) {
        painter.setPen(styled_pen(settings, QStringLiteral("table_border"), PRINT_SLATE_200, 1));
        if (setting_flag(settings, QStringLiteral("table_show_h_gridlines"), true)) {
            // Starts at 1 because the top edge belongs to the outer border; the same holds for the
            // left edge in the second loop of vertical lines.
            for (size_t r = 1; r < row_tops.size(); ++r) {
                painter.drawLine(whole(tbl_x0), whole(row_tops[r]), whole(tbl_x0 + tbl_w), whole(row_tops[r]));
            }
        }
        if (setting_flag(settings, QStringLiteral("table_show_v_gridlines"), true)) {
            const auto vertical = [&](double x) {
                painter.drawLine(whole(x), whole(area.y0), whole(x), whole(area.y0 + tbl_h));
            };
            // These lines part label from value inside each pair; the next loop parts one pair
            // from the next.
            for (int c = 0; c < cols; ++c) {
                vertical(tbl_x0 + c * half_w + lbl_w);
            }
            for (int c = 1; c < cols; ++c) {
                vertical(tbl_x0 + c * half_w);
            }
        }
        if (setting_flag(settings, QStringLiteral("table_show_outer_border"), true)) {
            // With a brush set, drawPath would fill the outline and hide the cells.
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(outline);
        }
    }
    painter.restore();
    return area.y0 + tbl_h + 6;
}

// Deals the fields out across the columns in turn: with 2 columns, fields 0, 2 and 4 go left, 1
// and 3 right. Columns grow independently, so neighbours need not line up once a value wraps.
double column_layout(PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields,
                     const PatientTextArea& area)
{
    const int cols = column_count(settings);
    const double col_w = area.content_avail_w / cols;
    std::vector<double> tops(static_cast<size_t>(cols), area.y0);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const auto column = static_cast<size_t>(i % cols);
        const PatientField& field = fields[i];
        tops[column] = fp._draw_field(area.x0 + static_cast<double>(column) * col_w, tops[column], field.label,
                                      field.value, col_w - 10, field.label_bold, field.value_bold);
    }
    const double bottom = *std::max_element(tops.begin(), tops.end());
    if (cols > 1 && setting_flag(settings, QStringLiteral("divider_show"), false)) {
        fp.painter.setPen(styled_pen(settings, QStringLiteral("divider"), PRINT_GREY_300, 1));
        for (int column = 1; column < cols; ++column) {
            // The line runs through the middle of the gap of 10 left free at the right of each
            // column.
            const int x = whole(area.x0 + column * col_w - 5);
            fp.painter.drawLine(x, whole(area.y0), x, whole(bottom));
        }
    }
    return bottom;
}

void draw_closing(QPainter& painter, const QRectF& rect, const QVariantMap& settings, double final_height)
{
    const double border_width = setting_number(settings, QStringLiteral("border_width"), 0);
    const QColor border_color = setting_color(settings, QStringLiteral("border_color"), PRINT_RULE);
    // The default depends on the border: without a width a plain bottom line is drawn, with one a
    // full frame. Setting border_bottom overrides this, so a block with a width can have just the
    // line, and one without can have nothing.
    const bool bottom_only = setting_flag(settings, QStringLiteral("border_bottom"), border_width <= 0);
    // One unit above the lower edge keeps the line within the block: y 100 and height 80 put it at
    // 179.
    const int bottom_y = whole(rect.y() + final_height - 1);
    const auto bottom_line = [&] {
        painter.drawLine(whole(rect.x()), bottom_y, whole(rect.x() + rect.width()), bottom_y);
    };
    if (border_width > 0) {
        painter.setPen(
            QPen(border_color, border_width,
                 PageRenderer::_pen_style(setting(settings, QStringLiteral("border_style"), QStringLiteral("solid")))));
        painter.setBrush(Qt::NoBrush);
        if (bottom_only) {
            bottom_line();
        } else {
            painter.drawRect(QRectF(rect.x(), rect.y(), rect.width(), final_height));
        }
    } else if (bottom_only) {
        painter.setPen(QPen(border_color, 1));
        bottom_line();
    }
}

}  // namespace

double layout_patient_fields(PatientFieldPainter& fp, const QRectF& rect, const QVariantMap& settings,
                             const QList<PatientField>& fields, PatientTextArea area)
{
    const QString layout = setting_text(settings, QStringLiteral("layout"), QStringLiteral("Horizontal"));
    double y0 = area.y0;
    if (layout == QLatin1String("Compact")) {
        y0 = compact_layout(fp, rect, settings, fields, area);
    } else if (layout == QLatin1String("3-Column")) {
        y0 = three_column_layout(fp, settings, fields, area);
    } else if (layout == QLatin1String("Vertical")) {
        y0 = vertical_layout(fp, fields, area);
    } else if (layout == QLatin1String("Table")) {
        y0 = table_layout(fp, settings, fields, area);
    } else {
        y0 = column_layout(fp, settings, fields, area);
    }
    // Fields that end at y 190 in a block starting at 100 give 190 - 100 + 6 = 96, so a rectangle
    // 80 high grows to 96. A shorter result keeps the rectangle's height.
    const double final_height = std::max(y0 - rect.y() + 6, rect.height());
    if (!fp.is_measuring) {
        draw_closing(fp.painter, rect, settings, final_height);
    }
    return final_height;
}

namespace {

// The room of field_room, with the values' words counted or not.
double room_for(const PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields,
                bool whole_values)
{
    // Without whole_values each value is measured as empty text, so the labels and the fixed gaps
    // decide the width.
    const auto value_of = [&](const PatientField& field) { return whole_values ? field.value : QString(); };
    const QString layout = setting_text(settings, QStringLiteral("layout"), QStringLiteral("Horizontal"));
    if (layout == QLatin1String("Table")) {
        const auto number = [&](const char* key, double fallback) {
            return setting_number(settings, QString::fromLatin1(key), fallback);
        };
        const double label_size = number("table_label_font_size", fp.fsize);
        const double value_size = number("table_value_font_size", fp.fsize);
        const bool table_label_bold = setting_flag(settings, QStringLiteral("table_label_bold"), false);
        const bool table_value_bold = setting_flag(settings, QStringLiteral("table_value_bold"), true);
        double widest_label = 0;
        double widest_word = 0;
        for (const PatientField& field : fields) {
            const bool label_bold =
                own_or_table_flag(settings, QStringLiteral("label_bold_"), field, field.label_bold, table_label_bold);
            const bool value_bold =
                own_or_table_flag(settings, QStringLiteral("value_bold_"), field, field.value_bold, table_value_bold);
            const QFontMetrics label_metrics(table_cell_font(settings, label_size, label_bold));
            const QFontMetrics value_metrics(table_cell_font(settings, value_size, value_bold));
            widest_label = std::max(widest_label, static_cast<double>(label_metrics.horizontalAdvance(field.label)));
            widest_word = std::max(widest_word, PatientFieldPainter::widest_word(value_of(field), value_metrics));
        }
        // The share and its complement are both divisors below, so 0 and 100 percent must be kept
        // out.
        const double share = std::clamp(number("table_label_col_pct", 35) / 100, 0.01, 0.99);
        // The extra unit makes up for the label width being cut to a whole number before eliding.
        const double pads = 2 * number("table_cell_pad_h", 4) + 1;
        // Solves table_layout's split for the pair width. With pads 9 and a share of 0.35, a label
        // of 61 needs 70 / 0.35 = 200, and a word of 121 needs 130 / 0.65 = 200; the larger need
        // wins.
        const double cell_pair = std::max((widest_label + pads) / share, (widest_word + pads) / (1 - share));
        return column_count(settings) * cell_pair + 2 * number("table_margin", 10);
    }
    const bool three_columns = layout == QLatin1String("3-Column");
    double widest = 0;
    double heading = 0;
    for (const PatientField& field : fields) {
        if (three_columns && is_name_label(field.label)) {
            const QFontMetrics heading_metrics(report_font(fp.fsize + 4, QFont::Bold));
            heading = PatientFieldPainter::widest_word(value_of(field), heading_metrics) + 10;
            continue;
        }
        widest = std::max(widest, fp.field_width(field.label, field.label_bold, value_of(field), field.value_bold));
    }
    if (three_columns) {
        // The heading sits in the first column only, but all columns are equally wide, so its need
        // counts three times: widest 105 and heading 130 give 3 * max(120, 130) = 390.
        return 3 * std::max(widest + 15, heading);
    }
    const int columns = layout == QLatin1String("Vertical") ? 1 : column_count(settings);
    return columns * (widest + 10);
}

}  // namespace

FieldRoom field_room(const PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields)
{
    const QString layout = setting_text(settings, QStringLiteral("layout"), QStringLiteral("Horizontal"));
    if (layout == QLatin1String("Compact") || fields.isEmpty()) {
        return {};
    }
    // The order must follow FieldRoom's members: labels first, then whole values.
    return {room_for(fp, settings, fields, false), room_for(fp, settings, fields, true)};
}
