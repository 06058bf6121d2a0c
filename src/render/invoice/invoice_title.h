#pragma once

#include "render/invoice/invoice_canvas.h"

// The title line "OFFICIAL RECEIPT" across the content width.
InvoiceBlock title_block(const InvoiceValues& v);
// Paints the title at `cy`, records "title", and returns where the next section starts.
double draw_title(const InvoicePaint& p, double cy);
