#include "ui/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// The box the wheel would turn: a combo box or spin box, or the text field inside one.
QWidget* value_box(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget()) {
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)) return widget;
    }
    return nullptr;
}

bool has_focus_within(const QWidget* box)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == box || box->isAncestorOf(focused));
}

// The innermost view around the box that can scroll the wheel's way; a list or table holding
// the box without room to scroll passes the wheel on to the page around it.
QAbstractScrollArea* scrolling_area(QWidget* box, bool across)
{
    for (QWidget* ancestor = box->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(ancestor);
        if (!area) continue;
        const QScrollBar* bar = across ? area->horizontalScrollBar() : area->verticalScrollBar();
        if (bar && bar->maximum() > bar->minimum()) return area;
    }
    return nullptr;
}

}  // namespace

WheelGuard::WheelGuard(QObject* parent) : QObject(parent) {}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    QWidget* box = value_box(watched);
    if (!box || has_focus_within(box)) return QObject::eventFilter(watched, event);

    auto* wheel = static_cast<QWheelEvent*>(event);
    const bool across = std::abs(wheel->angleDelta().x()) > std::abs(wheel->angleDelta().y());
    if (QAbstractScrollArea* area = scrolling_area(box, across)) {
        QWidget* viewport = area->viewport();
        const QPointF at = viewport->mapFromGlobal(wheel->globalPosition());
        QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                           wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QApplication::sendEvent(viewport, &passed);
    }
    wheel->accept();
    return true;
}
