#pragma once

#include <QGraphicsRectItem>
#include <Qt>

// Side of a resize handle's square, in canvas units.
inline constexpr double HANDLE_SIZE = 8;

// The small square that marks a resizable edge of a section item, centred on its position and
// showing `cursor_shape` under the pointer. Created hidden; the owning item places, shows and
// hides it and does the dragging itself.
class ResizeHandle : public QGraphicsRectItem {
public:
    explicit ResizeHandle(Qt::CursorShape cursor_shape, QGraphicsItem* parent = nullptr);
};
