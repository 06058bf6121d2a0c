#pragma once

#include <QRect>
#include <QWidget>

// Whether all of `widget` shows inside `top` (a window or page it lies in): no ancestor on the
// way up, a scroll area's viewport included, clips any of it.
inline bool wholly_in_view(const QWidget* widget, const QWidget* top)
{
    if (!widget->isVisible()) return false;
    QRect rect = widget->rect();
    for (const QWidget* at = widget; at && at != top; at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        if (!parent) return false;
        rect.translate(at->pos());
        if (!parent->rect().contains(rect)) return false;
    }
    return true;
}
