#pragma once

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// Wheel notches turned down with the pointer resting at `global`, as the window system
// delivers them: spontaneous events to the top-level window, so the application picks the
// widget under the pointer, hands the focus to one whose policy takes it from the wheel, and
// passes the event up through the parents while none accepts it.
inline void turn_real_wheel(QWidget* top, const QPoint& global, int notches, QPoint angle = QPoint(0, -120))
{
    QWidget* window_widget = top->window();
    QWindow* window = window_widget->windowHandle();
    for (int i = 0; i < notches; ++i) {
        QWheelEvent wheel(window_widget->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(window, &wheel);
    }
}

// The same with the pointer over the middle of `widget`.
inline void turn_real_wheel_over(QWidget* widget, int notches, QPoint angle = QPoint(0, -120))
{
    turn_real_wheel(widget, widget->mapToGlobal(widget->rect().center()), notches, angle);
}
