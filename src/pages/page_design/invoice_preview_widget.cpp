/*
 * Paints one invoice design and receipt as an interactive page and maps mouse positions back to
 * its sections. A screen paint records where each section landed in _section_rects; hovering and
 * right-clicking look the pointer up there, so both work on the page as last painted. A
 * right-click opens a properties panel whose applied values return through update_settings, which
 * merges, repaints and announces. Output to a paged device leaves out the hover outline and the
 * page note.
 */
#include "pages/page_design/invoice_preview_widget.h"

#include "pages/page_design/invoice_editor/invoice_image_store.h"
#include "pages/page_design/invoice_editor/invoice_section_schemas.h"
#include "pages/page_design/preview_items/properties_popup.h"
#include "render/invoice/invoice_document.h"
#include "render/invoice/invoice_settings.h"
#include "render/render_helpers.h"
#include "ui/theme.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

InvoicePreviewWidget::InvoicePreviewWidget(QWidget* parent)
    : QWidget(parent), _settings(DesignSettings(default_invoice_settings()))
{
    setFixedSize(A4_WIDTH, A4_HEIGHT);
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // outline nothing.
    setMouseTracking(true);
}

void InvoicePreviewWidget::set_invoice_data(const InvoiceReceipt& receipt)
{
    _receipt = receipt;
    update();
}

void InvoicePreviewWidget::update_settings(const DesignSettings& new_settings)
{
    _settings.merge(new_settings);
    update();
    // Listeners get the whole merged design, not just the keys passed in.
    emit settingsChanged(_settings);
}

void InvoicePreviewWidget::draw_invoice(QPainter& painter)
{
    // Emptied before the active check, so a paint that draws nothing leaves no old sections to
    // hover or click.
    _section_rects.clear();
    if (!painter.isActive()) return;
    painter.scale(_zoom, _zoom);
    if (dynamic_cast<QPagedPaintDevice*>(painter.device())) {
        ::draw_invoice(painter, _settings.values(), _receipt);
        return;
    }
    InvoiceDocument(_settings.values(), _receipt).paint_page(painter, 0, &_section_rects);
    paint_hover_outline(painter);
    // Ended here because paintEvent opens a second painter on the same widget for the page note,
    // and Qt allows one active painter per device.
    painter.end();
}

QString InvoicePreviewWidget::_get_visibility_key(const QString& section)
{
    const InvoiceSectionSchema* schema = invoice_section_schema(section);
    return schema ? schema->visibility_key : QString();
}

void InvoicePreviewWidget::_on_applied(const DesignSettings& new_settings) { update_settings(new_settings); }

QPoint InvoicePreviewWidget::canvas_point(const QPoint& widget_pos) const
{
    // Undoes the paint scale: at zoom 0.5, widget x 101 is canvas x 202. Flooring keeps -0.5 at
    // -1, where a plain cast would give 0 and count it as on the page.
    const double zoom = _zoom > 0 ? _zoom : 1.0;
    return {static_cast<int>(std::floor(widget_pos.x() / zoom)), static_cast<int>(std::floor(widget_pos.y() / zoom))};
}

void InvoicePreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QString hovered = _section_rects.section_at(canvas_point(event->position().toPoint()));
    // Repaints only when the pointer crosses into another section, not on every move.
    if (hovered != _hovered_section) {
        _hovered_section = hovered;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void InvoicePreviewWidget::contextMenuEvent(QContextMenuEvent* event)
{
    const QString section = _section_rects.section_at(canvas_point(event->pos()));
    if (section.isEmpty()) return;
    const InvoiceSectionSchema* schema = invoice_section_schema(section);
    QList<PopupField> fields;
    const QString visibility_key = _get_visibility_key(section);
    if (!visibility_key.isEmpty()) fields << popup_rows::check(visibility_key, QStringLiteral("Show Section"));
    if (schema) fields << schema->fields;
    // Text without a schema yields neither a visibility key nor fields, so no panel opens for it.
    if (fields.isEmpty()) return;

    DesignSettings panel_settings;
    for (const PopupField& field : std::as_const(fields)) {
        // Keys the design lacks are left out rather than handed over as empty values.
        if (_settings.contains(field.key)) panel_settings.insert(field.key, _settings.value(field.key));
    }
    const QString title = (schema ? schema->title : section) + QStringLiteral(" Settings");
    // A tool window of the page's window, so that it also answers over a modal dialog holding the
    // page and goes with that window; it may outlive the page, whose going disconnects it.
    auto* panel = new PropertiesPopup(title, panel_settings, fields, window(), event->globalPos());
    panel->set_file_keeper(keep_invoice_image);
    connect(panel, &PropertiesPopup::applied, this, &InvoicePreviewWidget::_on_applied);
    panel->show();
    event->accept();
}

int InvoicePreviewWidget::page_count() const { return InvoiceDocument(_settings.values(), _receipt).page_count(); }

void InvoicePreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw_invoice(painter);
    const int pages = page_count();
    if (pages > 1) {
        QPainter note(this);
        note.scale(_zoom, _zoom);
        paint_page_count_note(note, pages);
    }
}

void InvoicePreviewWidget::paint_hover_outline(QPainter& painter) const
{
    // The hovered section may be missing from the latest paint, for instance after being hidden.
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
    // In canvas units, so the note scales with the page. The text ends 10 units from the right
    // edge, and its box stops 2 units above the bottom (18 - 16).
    painter.drawText(QRect(0, A4_HEIGHT - 18, A4_WIDTH - 10, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page 1 of %1").arg(pages));
}
