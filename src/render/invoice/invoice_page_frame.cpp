/*
 * Paints what surrounds the sections on each page and works out where the footer image goes. The
 * ground goes down before the sections, so they cover the watermark where they overlap, and the
 * footer is painted after them. The footer is planned once per document, because its top edge is
 * also the limit for the body.
 */
#include "render/invoice/invoice_page_frame.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

void paint_watermark(const InvoicePaint& p)
{
    const QVariantMap& s = p.v.s;
    const QString text = setting_text(s, QStringLiteral("watermark_text"), QString());
    if (text.isEmpty()) return;
    QPainter& painter = p.painter;
    painter.save();
    // Moving the origin to the page centre before rotating makes the text turn about that centre;
    // the text box below is centred on the origin.
    painter.translate(A4_WIDTH / 2.0, A4_HEIGHT / 2.0);
    painter.rotate(-45);
    painter.setFont(invoice_font(setting_text(s, QStringLiteral("header_font"), p.v.font_family), 80, QFont::Bold));
    QColor color = design_color(s, QStringLiteral("text_color"), PRINT_TEXT);
    const double opacity = setting_number(s, QStringLiteral("watermark_opacity"), 20) / 100;
    // Clamping would let a NaN through, so a value that is not finite becomes 0.2, the same as the
    // fallback of 20 percent; 150 percent becomes 1.
    color.setAlphaF(static_cast<float>(std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.2));
    painter.setPen(color);
    painter.drawText(QRect(-500, -100, 1000, 200), Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace

void paint_page_ground(const InvoicePaint& p)
{
    QPainter& painter = p.painter;
    painter.fillRect(QRect(0, 0, A4_WIDTH, A4_HEIGHT), design_color(p.v.s, QStringLiteral("bg_color"), PRINT_PAPER));
    paint_watermark(p);
    painter.setPen(QPen(QColor(PRINT_PAGE_BORDER), 1));
    // drawRect fills with the current brush, and one left on the painter would cover the
    // background and watermark.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, A4_WIDTH - 1, A4_HEIGHT - 1));
}

FooterPlan plan_footer(const InvoiceValues& v)
{
    if (!setting_flag(v.s, QStringLiteral("show_footer_img"), true)) return {};
    FooterPlan plan{invoice_image(setting_text(v.s, QStringLiteral("footer_img_path"), QString())), {}};
    if (plan.image.isNull()) return {};
    const int stored_h = whole(setting_number(v.s, QStringLiteral("footer_img_height"), 60));
    const int f_h = stored_h > 0 ? stored_h : 60;
    const double stored_pct = setting_number(v.s, QStringLiteral("footer_img_width"), 100);
    const double draw_w = v.content_w * (stored_pct > 0 ? stored_pct : 100) / 100;
    const int mb = whole(setting_number(v.s, QStringLiteral("margin_bottom"), 20));
    // With a bottom margin of 20 and a height of 60 the image starts at 1123 - 20 - 60 = 1043.
    plan.rect = QRect(v.ml + whole(std::floor((v.content_w - draw_w) / 2)), A4_HEIGHT - mb - f_h, whole(draw_w), f_h);
    return plan;
}

void draw_footer(const InvoicePaint& p, const FooterPlan& footer)
{
    if (footer.image.isNull()) return;
    p.painter.drawImage(footer.rect, footer.image);
    p.record(QStringLiteral("footer_img"), footer.rect);
}
