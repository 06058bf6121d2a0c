#include "ui/icon_combo_box.h"

void IconComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    paint_drop_arrow(*this, *_arrow_renderer);
}
