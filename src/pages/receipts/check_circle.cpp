/*
 * Paints a circle of fixed size in one of two looks. The state changes only through set_checked,
 * which schedules a repaint, and paintEvent then draws it in the colours of the current theme.
 */
#include "pages/receipts/check_circle.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

CheckCircle::CheckCircle(QWidget* parent) : QWidget(parent)
{
    setFixedSize(22, 22);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CheckCircle::set_checked(bool val)
{
    _checked = val;
    update();
}

void CheckCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 22 by 22 the radius is 10 and the circle spans 20 pixels from (1, 1), which leaves room
    // for the outline's width.
    const int r = std::min(width(), height()) / 2 - 1;
    const int cx = width() / 2;
    const int cy = height() / 2;
    const QRect circle(cx - r, cy - r, 2 * r, 2 * r);
    if (_checked) {
        painter.setBrush(QColor(current_theme.primary));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle);
        QPen tick(QColor(ON_ACCENT), 2.2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        // The tick runs (6, 11), (10, 15), (16, 7). Its offsets are fixed pixels and do not grow
        // with the radius.
        painter.drawLine(QPoint(cx - 5, cy), QPoint(cx - 1, cy + 4));
        painter.drawLine(QPoint(cx - 1, cy + 4), QPoint(cx + 5, cy - 4));
    } else {
        painter.setPen(QPen(QColor(theme_colors(current_theme).control_border), 1.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
}
