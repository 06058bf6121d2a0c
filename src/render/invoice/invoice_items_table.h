#pragma once

#include "render/invoice/invoice_canvas.h"

#include <QList>
#include <QVariantMap>

// The billed tests: a header row of four column titles, then one row per item (name, unit
// price, quantity, amount). A long receipt is drawn in slices, one per page, each under its
// own header row; the rows keep their striping across the slices.

// The item rows [first, first + count) of the receipt's items.
struct TableSlice {
    qsizetype first = 0;
    qsizetype count = 0;
};

// What a slice takes on the page: the fixed part (margins, header row and the gap under it)
// and one item row with its spacing; both 0 when the table is switched off.
struct TableMeasure {
    bool shown = false;
    double fixed = 0;
    double per_row = 0;
    InvoiceBlock slice_block(qsizetype rows) const
    {
        return shown ? InvoiceBlock{fixed + rows * per_row, 15} : InvoiceBlock{};
    }
};
TableMeasure table_measure(const InvoiceValues& v);

// Paints the slice of `lines` at `cy`, records "items_table" and returns where the next
// section starts.
double draw_table(const InvoicePaint& p, double cy, const QList<InvoiceLine>& lines, const TableSlice& slice);
