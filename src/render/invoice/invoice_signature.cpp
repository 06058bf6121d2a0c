/*
 * Measures and paints the signature box at the right margin with its caption, and stamps paid
 * receipts. The box's size comes from signature_size() for measuring and painting alike, so a
 * changed `sig_height` moves both together.
 */
#include "render/invoice/invoice_signature.h"

#include "core/uploads.h"
#include "render/invoice/invoice_data.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCaptionTop = 12;  // above the box's bottom edge
constexpr int kCaptionHeight = 16;

struct SignatureSize {
    int width;
    int height;
};

SignatureSize signature_size(const InvoiceValues& v)
{
    return {whole(design_length(v.s, QStringLiteral("sig_width"), 150)),
            whole(design_length(v.s, QStringLiteral("sig_height"), 60))};
}

void draw_stamp(const InvoicePaint& p, double cy)
{
    QPainter& painter = p.painter;
    painter.save();
    // The origin moves to the stamp's centre, so the rectangle around (0, 0) tilts in place; a
    // negative angle turns it counter-clockwise. The restore at the end keeps the tilt from the
    // sections that follow.
    painter.translate(p.v.ml + p.v.content_w - 70, cy + 10);
    painter.rotate(-15);
    painter.setFont(invoice_font(p.v.font_family, 18, QFont::Bold));
    painter.setPen(QPen(QColor(PRINT_SIGNED_GREEN), 2));
    painter.setBrush(Qt::NoBrush);
    const QRect stamp_rect(-30, -15, 60, 30);
    painter.drawRect(stamp_rect);
    painter.drawText(stamp_rect, Qt::AlignCenter, QStringLiteral("PAID"));
    painter.restore();
}

}  // namespace

InvoiceBlock signature_block(const InvoiceValues& v)
{
    if (!setting_flag(v.s, QStringLiteral("show_signature"), true)) return {};
    const SignatureSize size = signature_size(v);
    // The caption hangs below the box's bottom edge.
    const double height = size.height - 1 - kCaptionTop + kCaptionHeight;
    // The second value fills up to at least 80: a box 60 high has its caption end at 63 and adds
    // 17, one 100 high ends at 103 and takes 120 in all.
    return {height, std::max(80.0, size.height + 20.0) - height};
}

double draw_signature(const InvoicePaint& p, double cy)
{
    const InvoiceValues& v = p.v;
    if (!setting_flag(v.s, QStringLiteral("show_signature"), true)) return cy;
    QPainter& painter = p.painter;
    const SignatureSize size = signature_size(v);
    const QRect sig_rect(v.ml + v.content_w - size.width, whole(cy), size.width, size.height);
    p.record(QStringLiteral("signature"), sig_rect);

    const QString file = resolve_stored_path(setting_text(v.s, QStringLiteral("sig_path"), QString()));
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const QImage signature = load_paint_image(file);
        if (!signature.isNull()) {
            painter.setOpacity(setting_number(v.s, QStringLiteral("sig_opacity"), 80) / 100);
            painter.drawImage(sig_rect, signature);
            // The painter keeps its opacity, so without this the caption and later sections would
            // be faded too.
            painter.setOpacity(1.0);
        }
    } else {
        painter.setPen(QPen(QColor(PRINT_DASHED_LINE), 1, Qt::DashLine));
        painter.drawLine(sig_rect.left(), sig_rect.bottom() - 15, sig_rect.right(), sig_rect.bottom() - 15);
    }

    painter.setFont(invoice_font(v.font_family, v.base_size - 2));
    painter.setPen(QColor(PRINT_LABEL));
    // Centred under the box, moved left as far as the right margin needs.
    const QString caption = QStringLiteral("Authorized Signature");
    const int caption_w = std::max(sig_rect.width(), painter.fontMetrics().horizontalAdvance(caption) + 4);
    // A box 40 wide with a caption 110 wide would put the caption's end 34 past the margin; it
    // moves left to end on it.
    const int caption_x = std::min(sig_rect.center().x() - caption_w / 2, v.ml + v.content_w - caption_w);
    draw_line_within(painter, QRect(caption_x, sig_rect.bottom() - kCaptionTop, caption_w, kCaptionHeight),
                     Qt::AlignCenter, caption);

    // Drawn last, so the stamp lies over the signature.
    if (setting_flag(v.s, QStringLiteral("auto_stamp"), false) && invoice_is_paid(v.receipt)) draw_stamp(p, cy);
    return cy + signature_block(v).advance();
}
