#pragma once

#include "pages/page_design/design_settings.h"
#include "render/invoice/invoice_canvas.h"
#include "render/invoice/invoice_receipt.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

// The invoice page as a widget: the invoice designer's live preview and the billing page's
// off-screen renderer. It holds the live invoice design (a fresh copy of the defaults, merged
// into afterwards) and the receipt shown (as constructed: the sample invoice); the painting itself is
// the render layer's.
class InvoicePreviewWidget : public QWidget {
    Q_OBJECT

public:
    explicit InvoicePreviewWidget(QWidget* parent = nullptr);

    // Shows `receipt`; one left as constructed is the sample invoice.
    void set_invoice_data(const InvoiceReceipt& receipt);
    // Merges every key of `new_settings` into the design, repaints and emits settingsChanged.
    void update_settings(const DesignSettings& new_settings);
    // Paints the invoice at `_zoom` on top of the painter's transform and ends the painter:
    // every page, one per sheet, on a PDF writer or a printer; page 1 with the hovered
    // section's outline on any other device.
    void draw_invoice(QPainter& painter);
    // The pages the receipt needs in the current design.
    int page_count() const;

    // The key that shows or hides a section ("show_signature" for "signature"); empty for any
    // other text.
    static QString _get_visibility_key(const QString& section);
    // A section's properties panel applied: all its settings merged into the design, then shown
    // and announced as update_settings does.
    void _on_applied(const DesignSettings& new_settings);

    // The designer reads and writes these directly (zoom, single design keys, hover).
    double _zoom = 1.0;
    DesignSettings _settings;
    // Where the last paint drew each section, in canvas units.
    InvoiceSectionRects _section_rects;
    // The section under the mouse; empty for none.
    QString _hovered_section;
    InvoiceReceipt _receipt;

signals:
    void settingsChanged(const DesignSettings& settings);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Outlines the section under the pointer.
    void mouseMoveEvent(QMouseEvent* event) override;
    // Opens the properties panel of the section under the pointer; nothing off the sections.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPoint canvas_point(const QPoint& widget_pos) const;
    void paint_hover_outline(QPainter& painter) const;
    // Says on screen, never in print, that the receipt goes on over further pages.
    void paint_page_count_note(QPainter& painter, int pages) const;
};
