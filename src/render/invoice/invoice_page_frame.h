#pragma once

#include "render/invoice/invoice_canvas.h"

#include <QImage>
#include <QRect>

// What every invoice page has around its sections: the page fill, the diagonal watermark, the
// grey outline, and the footer image pinned to the bottom margin.

// Fills the page with `bg_color`, then paints the watermark and the outline.
void paint_page_ground(const InvoicePaint& p);

// The footer image and where it goes; a null image when none is drawn.
struct FooterPlan {
    QImage image;
    QRect rect;
};
FooterPlan plan_footer(const InvoiceValues& v);
// Paints the planned footer image and records "footer_img".
void draw_footer(const InvoicePaint& p, const FooterPlan& footer);
