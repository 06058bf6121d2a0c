/*
 * Paints the ordinary push button first, then the chevron over it.
 */
#include "ui/icon_menu_button.h"

void IconMenuButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    paint_drop_arrow(*this, *_arrow_renderer);
}
