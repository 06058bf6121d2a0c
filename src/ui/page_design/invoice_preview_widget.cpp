/*
 * Holds the receipt and a full settings map and asks for a repaint when either is set. paintEvent
 * runs draw_invoice, which paints the first page, records the section rectangles and outlines the
 * hovered one from them; a second painter then adds the page count.
 */
#include "ui/page_design/invoice_preview_widget.h"

#include "render/invoice/invoice_document.h"
#include "render/invoice/invoice_settings.h"
#include "render/render_helpers.h"
#include "ui/theme.h"

#include <QPagedPaintDevice>
#include <QPainter>

InvoicePreviewWidget::InvoicePreviewWidget(QWidget* parent) : QWidget(parent), _settings(default_invoice_settings())
{
    setFixedSize(A4_WIDTH, A4_HEIGHT);
    setMouseTracking(true);
}

void InvoicePreviewWidget::set_invoice_data(const QVariantMap& receipt)
{
    _data = receipt;
    update();
}

void InvoicePreviewWidget::update_settings(const QVariantMap& new_settings)
{
    // A merge: keys absent from new_settings keep their value, so a caller may send one option,
    // while listeners get the whole map.
    for (auto it = new_settings.constBegin(); it != new_settings.constEnd(); ++it)
        _settings.insert(it.key(), it.value());
    update();
    emit settingsChanged(_settings);
}

void InvoicePreviewWidget::draw_invoice(QPainter& painter)
{
    _section_rects.clear();
    if (!painter.isActive()) return;
    painter.scale(_zoom, _zoom);
    // A printer or PDF writer gets the free function, without the hover outline, and its painter
    // stays open for the caller.
    if (dynamic_cast<QPagedPaintDevice*>(painter.device())) {
        ::draw_invoice(painter, _settings, _data);
        return;
    }
    InvoiceDocument(_settings, _data).paint_page(painter, 0, &_section_rects);
    paint_hover_outline(painter);
    // paintEvent opens a second painter on this widget, and Qt allows only one active painter per
    // device, so this one must end first.
    painter.end();
}

int InvoicePreviewWidget::page_count() const { return InvoiceDocument(_settings, _data).page_count(); }

void InvoicePreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw_invoice(painter);
    const int pages = page_count();
    if (pages > 1) {
        QPainter note(this);
        // A new painter starts unscaled, so the zoom is applied again.
        note.scale(_zoom, _zoom);
        paint_page_count_note(note, pages);
    }
}

void InvoicePreviewWidget::paint_hover_outline(QPainter& painter) const
{
    if (_hovered_section.isEmpty() || !_section_rects.contains(_hovered_section)) return;
    const QColor primary(current_theme.primary);
    QColor fill = primary;
    fill.setAlpha(21);
    painter.setPen(QPen(primary, 2, Qt::DashLine));
    painter.setBrush(fill);
    painter.drawRect(_section_rects.value(_hovered_section).adjusted(-2, -2, 2, 2));
}

void InvoicePreviewWidget::paint_page_count_note(QPainter& painter, int pages) const
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPointSizeF(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(current_theme.primary));
    // In unzoomed page units the text ends 10 px from the right edge and 2 px above the bottom.
    painter.drawText(QRect(0, A4_HEIGHT - 18, A4_WIDTH - 10, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page 1 of %1").arg(pages));
}
