#pragma once

#include "render/invoice/invoice_canvas.h"

#include <QString>

// The body sections by their `section_order` name, the items table apart (it is drawn in
// slices): "header", "title", "patient", "totals", "signature" and "terms".

// What the named section takes on the page; nothing for a name outside the vocabulary.
InvoiceBlock section_block(const QString& name, const InvoiceValues& v);
// Paints the named section at `cy` and returns where the next one starts.
double draw_section(const QString& name, const InvoicePaint& p, double cy);
