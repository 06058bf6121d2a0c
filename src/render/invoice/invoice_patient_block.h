#pragma once

#include "render/invoice/invoice_canvas.h"

// The receipt's identification block: receipt number, date, patient and payment status as
// label and value pairs, laid out by `patient_layout` as a two-by-two "table" (the default),
// one "horizontal" line or four "vertical" rows, on a background and border that
// `patient_border_radius` rounds.
InvoiceBlock patient_block(const InvoiceValues& v);
// Paints the block at `cy`, records "patient_info", and returns where the next section starts.
double draw_patient(const InvoicePaint& p, double cy);
