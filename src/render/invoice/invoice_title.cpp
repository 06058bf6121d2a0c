/*
 * Measures and paints the receipt's one-line title in a box of fixed height, which a larger
 * `title_size` does not stretch.
 */
#include "render/invoice/invoice_title.h"

#include "render/print_palette.h"
#include "render/settings_values.h"

#include <QPainter>

InvoiceBlock title_block(const InvoiceValues& v)
{
    if (!setting_flag(v.s, QStringLiteral("show_title"), true)) return {};
    return {30, 10};
}

double draw_title(const InvoicePaint& p, double cy)
{
    const InvoiceValues& v = p.v;
    if (!setting_flag(v.s, QStringLiteral("show_title"), true)) return cy;
    // The settings are shifted before use: a `title_size` of 20 gives a font of 18, and a
    // `letter_spacing` of 0 still spaces the letters by 2.
    QFont font = invoice_font(setting_text(v.s, QStringLiteral("header_font"), v.font_family),
                              setting_number(v.s, QStringLiteral("title_size"), 20) - 2, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, setting_number(v.s, QStringLiteral("letter_spacing"), 0) + 2);
    p.painter.setFont(font);
    p.painter.setPen(design_color(v.s, QStringLiteral("title_color"), PRINT_TEXT));
    const QRect title_rect(v.ml, whole(cy), v.content_w, 30);
    // Only the horizontal side can be set; the vertical centring is added when drawing.
    const Qt::Alignment align =
        alignment_of(setting_text(v.s, QStringLiteral("title_alignment"), QStringLiteral("center")), Qt::AlignHCenter);
    p.painter.drawText(title_rect, align | Qt::AlignVCenter, QStringLiteral("OFFICIAL RECEIPT"));
    p.record(QStringLiteral("title"), title_rect);
    return cy + title_block(v).advance();
}
