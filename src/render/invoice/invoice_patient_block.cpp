/*
 * Measures and paints the receipt's label and value pairs in one of three arrangements. The
 * measuring and the painting function both read `show_patient_info` and `patient_layout` and take
 * the height from block_height(), so the space reserved and the frame painted agree. Painting lays
 * down the frame first, then gathers fonts and colours once and hands them to the function of the
 * chosen layout. Each of those gets its pairs from invoice_patient_fields() and shortens values to
 * the width of their boxes, since the block's height never grows with its text.
 */
#include "render/invoice/invoice_patient_block.h"

#include "render/invoice/invoice_data.h"
#include "render/print_palette.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCardHeight = 28;
constexpr int kLabelGap = 8;

enum class PatientLayout { Table, Horizontal, Vertical };

// The comparison is exact, so any other name, "Horizontal" with a capital included, gives the
// table.
PatientLayout layout_of(const InvoiceValues& v)
{
    const QString name = setting_text(v.s, QStringLiteral("patient_layout"), QStringLiteral("table"));
    if (name == QLatin1String("horizontal")) return PatientLayout::Horizontal;
    if (name == QLatin1String("vertical")) return PatientLayout::Vertical;
    return PatientLayout::Table;
}

// These heights are fixed and must follow the offsets in the drawing functions. The single line is
// a 34 high box with 8 above and below, 50 in all; the vertical rows start 4 down and take 4 * 28,
// which leaves 4 below in 120; the table's second row starts at 30 and ends at 58, within 60.
int block_height(PatientLayout layout)
{
    switch (layout) {
    case PatientLayout::Horizontal: return 50;
    case PatientLayout::Vertical: return 4 * kCardHeight + 8;
    case PatientLayout::Table: break;
    }
    return 60;
}

// The pens and fonts of labels and values.
struct FieldLook {
    QFont label_font;
    QFont value_font;
    QColor label_color;
    QColor value_color;
};

// Labels and values share one family and size, so `patient_label_font_size` resizes the values
// too; only the bold flag is for labels alone.
FieldLook field_look(const InvoiceValues& v)
{
    const QString family = setting_text(v.s, QStringLiteral("table_font"), v.font_family);
    const double size = setting_number(v.s, QStringLiteral("patient_label_font_size"), 11);
    const bool bold = setting_flag(v.s, QStringLiteral("patient_label_bold"), true);
    return {invoice_font(family, size, bold ? QFont::Bold : QFont::Normal), invoice_font(family, size),
            design_color(v.s, QStringLiteral("patient_label_color"), PRINT_LABEL_STRONG),
            design_color(v.s, QStringLiteral("patient_value_color"), PRINT_TEXT)};
}

// Sets both font and pen on each call and leaves them set, so labels and values can alternate
// without restoring the painter.
void draw_field_text(QPainter& painter, const QFont& font, const QColor& color, const QRect& rect, const QString& text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A value shortened with "…" to its box, so a long name never runs into the next field.
void draw_value_text(QPainter& painter, const QFont& font, const QColor& color, const QRect& rect, const QString& text)
{
    // Measured for the painter's own device, because the width of a font differs with the device's
    // resolution. Wide labels can leave a negative width, which counts as 0.
    const QString shown =
        QFontMetrics(font, painter.device()).elidedText(text, Qt::ElideRight, std::max(0, rect.width()));
    draw_field_text(painter, font, color, rect, shown);
}

// Where values start after their labels: at least `minimum`, and never on the widest label.
int label_room(const QPainter& painter, const QFont& font, const QStringList& labels, int minimum)
{
    const QFontMetrics metrics(font, painter.device());
    int widest = 0;
    for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
    // With a minimum of 100, labels up to 92 wide keep the values at 100, while one of 130 moves
    // them to 138.
    return std::max(minimum, widest + kLabelGap);
}

// A radius of 0 keeps the plain rectangle, so the outline lies where drawRect puts it.
void paint_frame(const InvoicePaint& p, const QRect& info_rect)
{
    const InvoiceValues& v = p.v;
    QPainter& painter = p.painter;
    // Capped at half the shorter side, where the corners meet: a table block 60 high and wider
    // than that takes at most 30.
    const double radius = std::min(design_length(v.s, QStringLiteral("patient_border_radius"), 0),
                                   std::min(info_rect.width(), info_rect.height()) / 2.0);
    const QColor background = design_color(v.s, QStringLiteral("patient_bg"), PRINT_PAPER);
    // QColor::name() gives the colour without its alpha, so a background with the paper's RGB is
    // left unpainted whatever its opacity.
    if (background.name() != QColor(PRINT_PAPER).name()) {
        if (radius > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(background);
            painter.drawRoundedRect(info_rect, radius, radius);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.fillRect(info_rect, background);
        }
    }
    const double border_w = setting_number(v.s, QStringLiteral("patient_border_width"), 0);
    // A QPen of width 0 still draws a hairline, so no border means skipping the outline
    // altogether.
    if (border_w > 0) {
        painter.setPen(QPen(design_color(v.s, QStringLiteral("patient_border_color"), PRINT_LIGHT_RULE), border_w));
        painter.setBrush(Qt::NoBrush);
        if (radius > 0) {
            painter.drawRoundedRect(info_rect, radius, radius);
        } else {
            painter.drawRect(info_rect);
        }
    }
}

// Labels keep their width; when the line is too long, the widest values give up room first, so a
// long name shortens while the short receipt number and date stay whole.
QList<int> horizontal_value_widths(const QList<int>& natural, int room)
{
    QList<int> widths = natural;
    int total = 0;
    for (int w : natural) total += w;
    if (total <= room) return widths;
    // Sorts indices rather than widths, so that each result goes back to its own field's position.
    QList<int> order(natural.size());
    for (int i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return natural.at(a) < natural.at(b); });
    int left = std::max(0, room);
    // Goes from the narrowest value to the widest, offering each an equal share of what is left;
    // what a narrow one does not use passes on to the wider ones. For {60, 200, 50, 40} in 250 the
    // shares are 62, 70, 80 and 100, which gives {60, 100, 50, 40}: only the widest shrinks.
    for (int k = 0; k < order.size(); ++k) {
        const int share = left / static_cast<int>(order.size() - k);
        widths[order.at(k)] = std::min(natural.at(order.at(k)), share);
        left -= widths.at(order.at(k));
    }
    return widths;
}

// Goes over the fields twice: first to take the labels and gaps off the line's room and collect
// the values' full widths, then to draw with the widths that were granted.
void draw_horizontal(const InvoicePaint& p, const FieldLook& look, int cy)
{
    QPainter& painter = p.painter;
    const QFontMetrics label_metrics(look.label_font, painter.device());
    const QFontMetricsF value_metrics(look.value_font, painter.device());
    const auto fields = invoice_patient_fields(p.v.receipt);
    constexpr int kValueGap = 16;
    int room = p.v.content_w - 16;
    QList<int> natural;
    for (const auto& [label, value] : fields) {
        // The same label width and gaps are added to `cx` below; if the two differ, the fields no
        // longer fit the line. The last field's gap is taken off too, so a full line ends 24
        // before the content's right edge.
        room -= label_metrics.horizontalAdvance(label) + kLabelGap + kValueGap;
        // Rounded up: eliding to a width rounded down would cut a value that fits.
        natural.append(static_cast<int>(std::ceil(value_metrics.horizontalAdvance(value))) + 1);
    }
    const QList<int> widths = horizontal_value_widths(natural, room);
    int cx = p.v.ml + 8;
    for (int i = 0; i < fields.size(); ++i) {
        const auto& [label, value] = fields.at(i);
        const int lw = label_metrics.horizontalAdvance(label) + kLabelGap;
        draw_field_text(painter, look.label_font, look.label_color, QRect(cx, cy + 8, lw, 34), label);
        cx += lw;
        draw_value_text(painter, look.value_font, look.value_color, QRect(cx, cy + 8, widths.at(i), 34), value);
        cx += widths.at(i) + kValueGap;
    }
}

void draw_vertical(const InvoicePaint& p, const FieldLook& look, int cy)
{
    QFont label_font = look.label_font;
    // QFont needs a point size above 0, hence the floor of 1. The label column below is measured
    // with this smaller font, the one the labels are drawn in.
    label_font.setPointSizeF(std::max(1.0, label_font.pointSizeF() - 1));
    const auto fields = invoice_patient_fields(p.v.receipt);
    QStringList labels;
    for (const auto& field : fields) labels.append(field.first);
    // One column for all rows: the values line up 130 from the left margin, or further right when
    // a label is wider than 112.
    const int value_x = p.v.ml + 10 + label_room(p.painter, label_font, labels, 120);
    int r_cy = cy + 4;
    for (const auto& [label, value] : fields) {
        draw_field_text(p.painter, label_font, look.label_color,
                        QRect(p.v.ml + 10, r_cy, value_x - p.v.ml - 10, kCardHeight), label);
        draw_value_text(p.painter, look.value_font, look.value_color,
                        QRect(value_x, r_cy, p.v.ml + p.v.content_w - 10 - value_x, kCardHeight), value);
        r_cy += kCardHeight;
    }
}

// Two columns of two rows; each column's values start past its own widest label and end
// before the next column (or the block's edge).
void draw_table(const InvoicePaint& p, const FieldLook& look, int cy)
{
    // Pairs are taken by position, 0 and 1 in the first row, 2 and 3 in the second, so the list
    // must hold at least four; a shorter one would be read past its end.
    const auto fields = invoice_patient_fields(p.v.receipt);
    const int half = p.v.content_w / 2;
    const int ml = p.v.ml;
    const int left_label_x = ml + 4;
    const int right_label_x = ml + half;
    const int left_value_x =
        left_label_x + label_room(p.painter, look.label_font, {fields.at(0).first, fields.at(2).first}, 100);
    const int right_value_x =
        right_label_x + label_room(p.painter, look.label_font, {fields.at(1).first, fields.at(3).first}, 100);
    // With a content width of 500 and short labels, the left values run from 104 to 242, 8 before
    // the right labels at 250, and the right values from 350 to 494.
    const int left_value_w = right_label_x - kLabelGap - left_value_x;
    const int right_value_w = ml + p.v.content_w - 6 - right_value_x;
    int gy = cy;
    for (int row = 0; row < 2; ++row) {
        const auto& left = fields.at(row * 2);
        const auto& right = fields.at(row * 2 + 1);
        draw_field_text(p.painter, look.label_font, look.label_color,
                        QRect(left_label_x, gy, left_value_x - left_label_x, 28), left.first);
        draw_value_text(p.painter, look.value_font, look.value_color, QRect(left_value_x, gy, left_value_w, 28),
                        left.second);
        draw_field_text(p.painter, look.label_font, look.label_color,
                        QRect(right_label_x, gy, right_value_x - right_label_x, 28), right.first);
        draw_value_text(p.painter, look.value_font, look.value_color, QRect(right_value_x, gy, right_value_w, 28),
                        right.second);
        gy += 30;
    }
}

}  // namespace

// A hidden block is empty, and draw_patient() then returns `cy` unchanged, so both sides skip it
// alike.
InvoiceBlock patient_block(const InvoiceValues& v)
{
    if (!setting_flag(v.s, QStringLiteral("show_patient_info"), true)) return {};
    return {static_cast<double>(block_height(layout_of(v))), 15};
}

double draw_patient(const InvoicePaint& p, double cy)
{
    if (!setting_flag(p.v.s, QStringLiteral("show_patient_info"), true)) return cy;
    const PatientLayout layout = layout_of(p.v);
    const QRect info_rect(p.v.ml, whole(cy), p.v.content_w, block_height(layout));
    // The frame has to come before the text, as a background fill painted later would cover it.
    paint_frame(p, info_rect);
    p.record(QStringLiteral("patient_info"), info_rect);
    const FieldLook look = field_look(p.v);
    switch (layout) {
    case PatientLayout::Horizontal: draw_horizontal(p, look, whole(cy)); break;
    case PatientLayout::Vertical: draw_vertical(p, look, whole(cy)); break;
    case PatientLayout::Table: draw_table(p, look, whole(cy)); break;
    }
    // Moves on by the measured block rather than by what was drawn, so the next section starts
    // where the measurement says.
    return cy + patient_block(p.v).advance();
}
