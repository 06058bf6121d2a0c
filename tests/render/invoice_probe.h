#pragma once

// Test helpers for the invoice painters: a design over the defaults, one page of it painted
// onto an image with the rectangles its sections recorded, solid image files to place, and
// the bounds of a colour on a page.

#include "canvas_probe.h"

#include "render/invoice/invoice_document.h"
#include "render/invoice/invoice_settings.h"
#include "render/render_helpers.h"

#include <QDir>
#include <QImage>
#include <QMetaType>

Q_DECLARE_METATYPE(InvoiceReceipt)

// The default design with `overrides` merged in, as a live design is.
inline QVariantMap invoice_design(const QVariantMap& overrides = {})
{
    QVariantMap design = default_invoice_settings();
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) design.insert(it.key(), it.value());
    return design;
}

struct PaintedInvoice {
    QImage image;
    InvoiceSectionRects rects;
    int pages = 0;
};

// Page `page` of the invoice painted one pixel per canvas unit.
inline PaintedInvoice paint_invoice(const QVariantMap& overrides, const InvoiceReceipt& data = {}, int page = 0)
{
    PaintedInvoice painted;
    const QVariantMap design = invoice_design(overrides);
    const InvoiceDocument document(design, data);
    painted.pages = document.page_count();
    painted.image = paint_canvas(QSizeF(A4_WIDTH, A4_HEIGHT), 96,
                                 [&](QPainter& painter) { document.paint_page(painter, page, &painted.rects); });
    return painted;
}

// A PNG of one colour in `folder`.
inline QString solid_png(const QDir& folder, const QString& name, const QColor& color, const QSize& size = {40, 20})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

// The smallest rectangle that holds every pixel of `color` inside `area`.
inline QRect color_bounds(const QImage& image, const QColor& color, const QRect& area = {}, int tolerance = 8)
{
    const QRect clipped = area.isNull() ? image.rect() : (area & image.rect());
    QRect bounds;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (same_color(image.pixelColor(x, y), color, tolerance)) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
