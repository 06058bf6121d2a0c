#pragma once

#include "render/invoice/invoice_canvas.h"

// The terms block across the content width: a thin rule, the bold heading `terms_title` and
// the wrapped `terms_text` in grey, cut at the block's bottom.
InvoiceBlock terms_block(const InvoiceValues& v);
// Paints the block at `cy`, records "terms", and returns where the next section starts.
double draw_terms(const InvoicePaint& p, double cy);
