/*
 * Prepares a faint, turned text item once; configure() then sets its text and colour and places
 * it, and can be called again whenever the watermark or the page size changes.
 */
#include "unwired/pages/page_design/preview_items/watermark_item.h"

#include <QColor>
#include <QFont>

#include <algorithm>

WatermarkItem::WatermarkItem(QGraphicsItem* parent) : QGraphicsTextItem(QString(), parent)
{
    setDefaultTextColor(QColor(0, 0, 0, 25));
    QFont font(QStringLiteral("Segoe UI"), 48);
    font.setBold(true);
    setFont(font);
    setRotation(-45);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setAcceptHoverEvents(false);
    setZValue(50);
}

void WatermarkItem::configure(const QString& text, double opacity_pct, const QString& color_hex, double page_w,
                              double page_h)
{
    setPlainText(text);
    QColor colour(color_hex);
    // Never quite transparent (a number that is none counts as 0); above 100 % is simply opaque.
    const double fraction = opacity_pct / 100.0;
    // A NaN fails the comparison and so ends at 0.01; 25 gives 0.25 and 250 gives 1.0.
    colour.setAlphaF(static_cast<float>(fraction >= 0.01 ? std::min(fraction, 1.0) : 0.01));
    setDefaultTextColor(colour);
    // Measured after the text is set, because the box depends on it. A box of 400 x 80 on a page
    // of 800 x 1100 puts the origin at (300, 570).
    const QRectF box = boundingRect();
    setPos(page_w / 2 - box.width() / 4, page_h / 2 + box.height() / 4);
}
