/*
 * Reserves a fixed height for the terms and paints rule, heading and text inside it. Long terms do
 * not make the block grow, so its measured height is independent of the text.
 */
#include "render/invoice/invoice_terms.h"

#include "render/print_palette.h"
#include "render/settings_values.h"

#include <QPainter>

namespace {

constexpr int kTermsHeight = 60;
// The same wording as the `terms_text` default in invoice_settings.cpp; a change to one needs the
// other changed too.
const QString kDefaultTerms = QStringLiteral(
    "1. All bills are final and non-refundable.\n2. For discrepancies, contact administration within 7 days.");

}  // namespace

InvoiceBlock terms_block(const InvoiceValues& v)
{
    if (!setting_flag(v.s, QStringLiteral("show_terms"), true)) return {};
    return {kTermsHeight, 10};
}

double draw_terms(const InvoicePaint& p, double cy)
{
    const InvoiceValues& v = p.v;
    if (!setting_flag(v.s, QStringLiteral("show_terms"), true)) return cy;
    QPainter& painter = p.painter;
    const int top = whole(cy);
    p.record(QStringLiteral("terms"), QRect(v.ml, top, v.content_w, kTermsHeight));

    painter.setPen(QPen(design_color(v.s, QStringLiteral("table_border_color"), PRINT_TABLE_BORDER), 1));
    painter.drawLine(v.ml, top, v.ml + v.content_w, top);

    painter.setFont(invoice_font(v.font_family, v.base_size - 3, QFont::Bold));
    painter.setPen(QColor(PRINT_FAINT_TEXT));
    // Offsets add up within the 60 of the block: the heading fills 6 to 20 and the text 20 to 56,
    // beyond which drawText() clips it.
    painter.drawText(QRect(v.ml, top + 6, v.content_w, 14), Qt::AlignLeft | Qt::AlignTop,
                     setting_text(v.s, QStringLiteral("terms_title"), QStringLiteral("Terms & Conditions:")));
    painter.setFont(invoice_font(v.font_family, v.base_size - 3));
    painter.drawText(QRect(v.ml, top + 20, v.content_w, 36), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     setting_text(v.s, QStringLiteral("terms_text"), kDefaultTerms));
    return cy + terms_block(v).advance();
}
