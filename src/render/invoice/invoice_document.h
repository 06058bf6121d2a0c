#pragma once

#include "render/invoice/invoice_canvas.h"
#include "render/invoice/invoice_page_frame.h"
#include "render/invoice/invoice_pagination.h"

#include <QImage>
#include <QList>
#include <QVariantMap>

class QPainter;

// One receipt laid out on as many 794 x 1123 invoice pages as it needs, from an invoice
// design and the receipt it shows (one left as constructed is the sample invoice).
class InvoiceDocument {
public:
    InvoiceDocument(const QVariantMap& settings, const InvoiceReceipt& receipt);
    InvoiceDocument(const InvoiceDocument&) = delete;
    InvoiceDocument& operator=(const InvoiceDocument&) = delete;

    int page_count() const { return static_cast<int>(pages_.size()); }
    // Paints page `page` (from 0; clamped to the pages there are) in canvas units on top of
    // the painter's transform, recording in `rects` (emptied first) where its sections lie.
    // The painter stays open.
    void paint_page(QPainter& painter, int page, InvoiceSectionRects* rects = nullptr) const;

private:
    QVariantMap settings_;
    InvoiceReceipt receipt_;
    InvoiceValues values_;
    FooterPlan footer_;
    QList<InvoicePageSlices> pages_;
};

// Paints the whole invoice and ends the painter: one sheet per page on a paged device (a PDF
// writer or a printer), the first page alone on any other device.
void draw_invoice(QPainter& painter, const QVariantMap& settings, const InvoiceReceipt& receipt);

// The invoice's pages as white RGB32 images `scale` times the canvas size (3176 x 4492 at 4),
// as the billing page's PDF and print output place them on A4 sheets.
QList<QImage> invoice_page_images(const QVariantMap& settings, const InvoiceReceipt& receipt, int scale = 4);
