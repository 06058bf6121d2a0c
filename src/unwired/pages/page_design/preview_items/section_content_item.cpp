/*
 * Puts the base item's pointer handling behind inert(), which asks _has_data() at each call. A
 * subclass therefore has to update that answer when it draws or clears its content; no other state
 * needs switching.
 */
#include "unwired/pages/page_design/preview_items/section_content_item.h"

#include <QGraphicsSceneHoverEvent>

SectionContentItem::SectionContentItem(double x, double y, double w, double h, const QString& label_text,
                                       const QString& section_name, bool inert_until_data)
    : InteractiveAreaItem(x, y, w, h, label_text, section_name), _inert_until_data(inert_until_data)
{}

void SectionContentItem::_apply_image()
{
    InteractiveAreaItem::_apply_image();
    // Has to follow the base's step, which may show the caption again.
    if (_has_data()) show_placeholder(false);
}

void SectionContentItem::_show_handles(bool visible) { InteractiveAreaItem::_show_handles(visible && !inert()); }

QString SectionContentItem::_detect_edge(const QPointF& pos) const
{
    return inert() ? QString() : InteractiveAreaItem::_detect_edge(pos);
}

void SectionContentItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (!inert()) {
        InteractiveAreaItem::hoverEnterEvent(event);
        return;
    }
    QGraphicsRectItem::hoverEnterEvent(event);
}

void SectionContentItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (!inert()) {
        InteractiveAreaItem::hoverMoveEvent(event);
        return;
    }
    // Resets an edge cursor that may remain from when the section still had content.
    setCursor(Qt::ArrowCursor);
    QGraphicsRectItem::hoverMoveEvent(event);
}
