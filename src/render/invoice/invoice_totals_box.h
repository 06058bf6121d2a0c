#pragma once

#include "render/invoice/invoice_canvas.h"

// The money lines of the receipt in a box at the right of the content area, its right edge in
// line with the items table's: sub total, discount, tax, the advance deducted (when there is
// one), grand total on a highlighted band, amount paid and amount due in red.
InvoiceBlock totals_block(const InvoiceValues& v);
// Paints the box below `cy`, records "totals", and returns where the next section starts.
double draw_totals(const InvoicePaint& p, double cy);
