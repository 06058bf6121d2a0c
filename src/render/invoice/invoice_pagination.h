#pragma once

#include "render/invoice/invoice_canvas.h"
#include "render/invoice/invoice_items_table.h"

#include <QList>
#include <QString>

// Which sections go on which page. The sections follow `section_order` down from the top
// margin; a section that does not fit above the page's bottom limit starts a new page whole,
// and the items table goes on over as many pages as its rows need, its header row on each.
// What follows the (last) items table stays together, so the totals, the signature and the
// terms come once, on the last page. Nothing is cut.

// One section on a page; for the items table, the rows it shows there.
struct InvoiceSlice {
    QString section;
    TableSlice rows;
};
using InvoicePageSlices = QList<InvoiceSlice>;

// The pages for `item_count` items between `top` and `limit`; always at least one page.
QList<InvoicePageSlices> paginate_invoice(const InvoiceValues& v, qsizetype item_count, double top, double limit);
