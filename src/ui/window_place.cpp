/*
 * Waits for a window to become active and then moves its native window to where the widget says it
 * is, using an event filter object that the window owns.
 */
#include "ui/window_place.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class KnownPlace : public QObject {
public:
    explicit KnownPlace(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowActivate) {
            QWindow* native = window_->windowHandle();
            const QPoint placed = window_->geometry().topLeft();
            // The native handle is null until the window has been created, and equal positions
            // need no move.
            if (native && native->position() != placed) native->setPosition(placed);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

}  // namespace

void keep_window_place_known(QWidget* window) { new KnownPlace(window); }
