/*
 * Makes a text item through the QGraphicsTextItem constructor that takes plain text; a given
 * parent owns the result, otherwise the caller does.
 */
#include "unwired/pages/page_design/preview_items/plain_text_item.h"

#include <QGraphicsTextItem>

QGraphicsTextItem* add_plain_text(QGraphicsItem* parent, const QString& text, const QColor& colour, const QFont& font,
                                  const QPointF& pos)
{
    auto* item = new QGraphicsTextItem(text, parent);
    item->setDefaultTextColor(colour);
    item->setFont(font);
    item->setAcceptHoverEvents(false);
    item->setPos(pos);
    return item;
}
