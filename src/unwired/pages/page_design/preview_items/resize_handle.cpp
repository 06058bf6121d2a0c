#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QPen>

ResizeHandle::ResizeHandle(Qt::CursorShape cursor_shape, QGraphicsItem* parent)
    : QGraphicsRectItem(-HANDLE_SIZE / 2, -HANDLE_SIZE / 2, HANDLE_SIZE, HANDLE_SIZE, parent)
{
    setBrush(QBrush(QColor(QStringLiteral("#FFFFFF"))));
    setPen(QPen(QColor(QStringLiteral("#2196F3")), 1.5));
    setCursor(QCursor(cursor_shape));
    setZValue(100);
    hide();
}
