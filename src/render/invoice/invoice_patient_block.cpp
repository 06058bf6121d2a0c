#include "render/invoice/invoice_patient_block.h"

#include "render/invoice/invoice_data.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCardHeight = 28;

enum class PatientLayout { Table, Horizontal, Vertical };

PatientLayout layout_of(const InvoiceValues& v)
{
    const QString name = setting_text(v.s, QStringLiteral("patient_layout"), QStringLiteral("table"));
    if (name == QLatin1String("horizontal")) return PatientLayout::Horizontal;
    if (name == QLatin1String("vertical")) return PatientLayout::Vertical;
    return PatientLayout::Table;
}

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

FieldLook field_look(const InvoiceValues& v)
{
    const QString family = setting_text(v.s, QStringLiteral("table_font"), v.font_family);
    const double size = setting_number(v.s, QStringLiteral("patient_label_font_size"), 11);
    const bool bold = setting_flag(v.s, QStringLiteral("patient_label_bold"), true);
    return {invoice_font(family, size, bold ? QFont::Bold : QFont::Normal), invoice_font(family, size),
            design_color(v.s, QStringLiteral("patient_label_color"), QStringLiteral("#555555")),
            design_color(v.s, QStringLiteral("patient_value_color"), QStringLiteral("#333333"))};
}

void draw_field_text(QPainter& painter, const QFont& font, const QColor& color, const QRect& rect, const QString& text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A radius of 0 keeps the plain rectangle, so the outline lies where drawRect puts it.
void paint_frame(const InvoicePaint& p, const QRect& info_rect)
{
    const InvoiceValues& v = p.v;
    QPainter& painter = p.painter;
    const double radius = std::min(design_length(v.s, QStringLiteral("patient_border_radius"), 0),
                                   std::min(info_rect.width(), info_rect.height()) / 2.0);
    const QColor background = design_color(v.s, QStringLiteral("patient_bg"), QStringLiteral("#FFFFFF"));
    if (background.name() != QLatin1String("#ffffff")) {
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
    if (border_w > 0) {
        painter.setPen(
            QPen(design_color(v.s, QStringLiteral("patient_border_color"), QStringLiteral("#EEEEEE")), border_w));
        painter.setBrush(Qt::NoBrush);
        if (radius > 0) {
            painter.drawRoundedRect(info_rect, radius, radius);
        } else {
            painter.drawRect(info_rect);
        }
    }
}

void draw_horizontal(const InvoicePaint& p, const FieldLook& look, int cy)
{
    QPainter& painter = p.painter;
    int cx = p.v.ml + 8;
    for (const auto& [label, value] : invoice_patient_fields(p.v.data)) {
        const int lw = QFontMetrics(look.label_font, painter.device()).horizontalAdvance(label) + 4;
        draw_field_text(painter, look.label_font, look.label_color, QRect(cx, cy + 8, lw, 34), label);
        cx += lw;
        const int vw = QFontMetrics(look.value_font, painter.device()).horizontalAdvance(value) + 16;
        draw_field_text(painter, look.value_font, look.value_color, QRect(cx, cy + 8, vw, 34), value);
        cx += vw;
    }
}

void draw_vertical(const InvoicePaint& p, const FieldLook& look, int cy)
{
    QFont label_font = look.label_font;
    label_font.setPointSizeF(std::max(1.0, label_font.pointSizeF() - 1));
    int r_cy = cy + 4;
    for (const auto& [label, value] : invoice_patient_fields(p.v.data)) {
        draw_field_text(p.painter, label_font, look.label_color, QRect(p.v.ml + 10, r_cy, 120, kCardHeight), label);
        draw_field_text(p.painter, look.value_font, look.value_color,
                        QRect(p.v.ml + 130, r_cy, p.v.content_w - 140, kCardHeight), value);
        r_cy += kCardHeight;
    }
}

void draw_table(const InvoicePaint& p, const FieldLook& look, int cy)
{
    const auto fields = invoice_patient_fields(p.v.data);
    const int half = p.v.content_w / 2;
    int gy = cy;
    for (int row = 0; row < 2; ++row) {
        const auto& left = fields.at(row * 2);
        const auto& right = fields.at(row * 2 + 1);
        const int ml = p.v.ml;
        draw_field_text(p.painter, look.label_font, look.label_color, QRect(ml + 4, gy, 120, 28), left.first);
        draw_field_text(p.painter, look.value_font, look.value_color, QRect(ml + 104, gy, half - 110, 28), left.second);
        draw_field_text(p.painter, look.label_font, look.label_color, QRect(ml + half, gy, 120, 28), right.first);
        draw_field_text(p.painter, look.value_font, look.value_color, QRect(ml + half + 100, gy, half - 110, 28),
                        right.second);
        gy += 30;
    }
}

}  // namespace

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
    paint_frame(p, info_rect);
    p.record(QStringLiteral("patient_info"), info_rect);
    const FieldLook look = field_look(p.v);
    switch (layout) {
    case PatientLayout::Horizontal: draw_horizontal(p, look, whole(cy)); break;
    case PatientLayout::Vertical: draw_vertical(p, look, whole(cy)); break;
    case PatientLayout::Table: draw_table(p, look, whole(cy)); break;
    }
    return cy + patient_block(p.v).advance();
}
