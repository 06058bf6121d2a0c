/*
 * Builds a hidden square running from minus half to plus half its side, so setPos() with an edge
 * point centres it there.
 */
#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include "ui/theme_colors.h"

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QPen>

ResizeHandle::ResizeHandle(Qt::CursorShape cursor_shape, QGraphicsItem* parent)
    : QGraphicsRectItem(-HANDLE_SIZE / 2, -HANDLE_SIZE / 2, HANDLE_SIZE, HANDLE_SIZE, parent)
{
    setBrush(QBrush(QColor(DESIGN_HANDLE_FILL)));
    setPen(QPen(QColor(DESIGN_OUTLINE_AREA), 1.5));
    setCursor(QCursor(cursor_shape));
    setZValue(100);
    hide();
}
