/*
 * Paints a disc with a head and shoulders on it, keeping the widget a fixed square.
 */
#include "unwired/ui/header/circular_avatar.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QPainter>

CircularAvatar::CircularAvatar(int size_, QWidget* parent) : QWidget(parent), size(size_) { setFixedSize(size, size); }

void CircularAvatar::paintEvent(QPaintEvent*)
{
    const QColor primary(ThemeManager::current().primary);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(primary);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(0, 0, size, size);

    painter.setPen(QPen(QColor(ON_ACCENT), 2));
    // The offsets don't scale with size: at 32, c is 16 and the shoulders span y 22 to 38, cut off
    // at 32.
    const int c = size / 2;
    painter.drawEllipse(c - 6, c - 8, 12, 12);
    painter.setBrush(QColor(ON_ACCENT));
    painter.drawEllipse(c - 10, c + 6, 20, 16);
}
