#pragma once

#include "render/invoice/invoice_canvas.h"

// The top band of the invoice: the header image over a share of the content width, or the
// company band (background, logo, company name, tagline and address, and a divider in the
// accent colour). `show_header_img` lets the image show, `show_logo` the logo and
// `show_company` the company lines; with all three off the band is left out.
InvoiceBlock header_block(const InvoiceValues& v);
// Paints the band at `cy`, records "header_img" or "company", and returns where the next
// section starts.
double draw_header(const InvoicePaint& p, double cy);
