#pragma once

#include "render/invoice/invoice_canvas.h"

// The signature block at the right edge of the content area: the signature image (or a dashed
// line to sign on), the caption "Authorized Signature" under it and, with `auto_stamp`, a
// tilted green "PAID" stamp on a paid receipt. It takes 80 units, more for a tall signature.
InvoiceBlock signature_block(const InvoiceValues& v);
// Paints the block at `cy`, records "signature", and returns where the next section starts.
double draw_signature(const InvoicePaint& p, double cy);
