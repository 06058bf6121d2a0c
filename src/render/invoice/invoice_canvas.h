#pragma once

#include "render/invoice/invoice_receipt.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <Qt>

class QPainter;

// Where each section of an invoice page was drawn, in canvas units, in the order the sections
// were drawn: where two overlap, the one drawn first is the one under the pointer.
class InvoiceSectionRects {
public:
    // A section drawn again keeps its place in the order and takes the new rectangle.
    void insert(const QString& section, const QRect& rect);
    bool contains(const QString& section) const;
    // An empty rectangle for a section not drawn.
    QRect value(const QString& section) const;
    QStringList keys() const;
    bool isEmpty() const { return _rects.isEmpty(); }
    void clear() { _rects.clear(); }
    // The first section drawn whose rectangle holds `point`, edges included; empty for none.
    QString section_at(const QPoint& point) const;

private:
    QList<QPair<QString, QRect>> _rects;
};

// What one paint of an invoice page works out once and every section reads: the design `s`,
// the receipt, the content area's left edge and width, the page font and the accent colour.
struct InvoiceValues {
    const QVariantMap& s;
    const InvoiceReceipt& receipt;
    int ml;
    int content_w;
    QString font_family;
    double base_size;
    QColor primary;
};
InvoiceValues invoice_values(const QVariantMap& settings, const InvoiceReceipt& receipt);

// A section painter's hold on the page it paints.
struct InvoicePaint {
    QPainter& painter;
    const InvoiceValues& v;
    InvoiceSectionRects* rects = nullptr;  // null when nobody asks where sections lie

    void record(const QString& section, const QRect& rect) const;
};

// How far a section reaches below its top, and the gap it keeps under itself before the next
// one starts; a hidden section is neither.
struct InvoiceBlock {
    double height = 0;
    double gap = 0;
    double advance() const { return height + gap; }
};

// A colour of the design; a stored text that names no colour takes `fallback`.
QColor design_color(const QVariantMap& settings, const QString& key, const QString& fallback);
// The picture a design's path names (stored relative to the data folder, or absolute); null when
// the path is empty or names nothing readable.
QImage invoice_image(const QString& stored_path);
// A length of the design that cannot be negative.
double design_length(const QVariantMap& settings, const QString& key, double fallback);
// `family` at `point_size` points (at least 1).
QFont invoice_font(const QString& family, double point_size, QFont::Weight weight = QFont::Normal, bool italic = false);
// "left", "center" and "right" as Qt flags; anything else gives `otherwise`.
Qt::Alignment alignment_of(const QString& name, Qt::Alignment otherwise);
// A canvas value with its fraction dropped, as rectangles take it.
int whole(double value);
// One line of `text` in `rect` in the painter's font, ended with "…" where it would pass the
// rectangle's sides.
void draw_line_within(QPainter& painter, const QRect& rect, Qt::Alignment align, const QString& text);
// `text` wrapped at word breaks inside `rect`: in the painter's font when it fits, else in a
// smaller one down to 6 points, and at that size ended with "…" where it still would not.
void draw_wrapped_within(QPainter& painter, const QRect& rect, Qt::Alignment align, const QString& text);
