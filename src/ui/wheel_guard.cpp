#include "ui/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace {

bool is_value_box(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// The box the wheel would turn: a combo box or spin box, or the text field inside one.
QWidget* value_box(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    for (int depth = 0; widget && depth < 2; ++depth, widget = widget->parentWidget()) {
        if (is_value_box(widget)) return widget;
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
    // A box's own wheel-focus policy would hand it the focus at a turn of the wheel, before any
    // filter sees the event; every box is polished before it shows, so each one, made at any
    // time, takes the focus from a click or Tab only.
    if (event->type() == QEvent::Polish && is_value_box(watched)) {
        auto* box = static_cast<QWidget*>(watched);
        if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
    }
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
