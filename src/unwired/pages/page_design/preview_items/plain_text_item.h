#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QGraphicsItem;
class QGraphicsTextItem;

// A child text of a section item at `pos` showing `text` as typed (report texts are plain; markup
// in a name or a result shows as written). It leaves hover moves to the section, so the edge
// cursors follow the pointer over it.
QGraphicsTextItem* add_plain_text(QGraphicsItem* parent, const QString& text, const QColor& colour, const QFont& font,
                                  const QPointF& pos);
