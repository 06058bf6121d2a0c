/*
 * Lays a receipt out once, on construction, and paints its pages from that fixed layout. The
 * constructor turns settings and receipt into values, plans the footer from them, and splits the
 * sections into page slices that end above it. Painting a page replays its slices from the top
 * margin, handing the y that one section returns to the next. Sheet output and image output both
 * go through that same painting, so they break pages alike.
 */
#include "render/invoice/invoice_document.h"

#include "render/invoice/invoice_items_table.h"
#include "render/invoice/invoice_sections.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

void apply_render_hints(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::LosslessImageRendering);
}

}  // namespace

// Members are built in the order the class declares them: the values read the stored settings and
// receipt, and the footer reads the values, so reordering the declarations would read unbuilt
// members.
InvoiceDocument::InvoiceDocument(const QVariantMap& settings, const InvoiceReceipt& receipt)
    : settings_(settings), receipt_(receipt), values_(invoice_values(settings_, receipt_)), footer_(plan_footer(values_))
{
    // paint_page starts from the same key and fallback; if the two differed, sections would be
    // drawn away from where they were measured.
    const double top = setting_number(settings_, QStringLiteral("margin_top"), 20);
    // The body stops above the footer image, which is pinned to the bottom margin.
    const double limit = footer_.image.isNull()
                             ? A4_HEIGHT - setting_number(settings_, QStringLiteral("margin_bottom"), 20)
                             : footer_.rect.top();
    pages_ = paginate_invoice(values_, receipt_.lines.size(), top, limit);
}

void InvoiceDocument::paint_page(QPainter& painter, int page, InvoiceSectionRects* rects) const
{
    if (rects) rects->clear();
    // Pagination yields at least one page, even for an empty receipt, so the clamp has valid
    // bounds.
    const InvoicePageSlices& slices = pages_.at(std::clamp(page, 0, page_count() - 1));
    painter.save();
    apply_render_hints(painter);
    const InvoicePaint p{painter, values_, rects};
    paint_page_ground(p);
    double y = setting_number(settings_, QStringLiteral("margin_top"), 20);
    for (const InvoiceSlice& slice : slices) {
        y = slice.section == QLatin1String("table") ? draw_table(p, y, receipt_.lines, slice.rows)
                                                    : draw_section(slice.section, p, y);
    }
    draw_footer(p, footer_);
    painter.restore();
}

void draw_invoice(QPainter& painter, const QVariantMap& settings, const InvoiceReceipt& receipt)
{
    if (!painter.isActive()) return;
    const InvoiceDocument document(settings, receipt);
    auto* sheets = dynamic_cast<QPagedPaintDevice*>(painter.device());
    // On a device without sheets only page 0 is painted, so the null pointer never reaches
    // newPage.
    const int pages = sheets ? document.page_count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !sheets->newPage()) break;
        document.paint_page(painter, page);
    }
    painter.end();
}

QList<QImage> invoice_page_images(const QVariantMap& settings, const InvoiceReceipt& receipt, int scale)
{
    scale = std::max(scale, 1);
    const InvoiceDocument document(settings, receipt);
    QList<QImage> images;
    for (int page = 0; page < document.page_count(); ++page) {
        QImage image(A4_WIDTH * scale, A4_HEIGHT * scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        document.paint_page(painter, page);
        painter.end();
        images.append(image);
    }
    return images;
}
