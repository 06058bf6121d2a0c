/*
 * Calls a function when a widget's width changes, by means of an event filter object that is the
 * widget's child and is deleted with it.
 */
#include "ui/widgets/width_watch.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

#include <utility>

namespace {

class WidthWatch : public QObject {
public:
    WidthWatch(QWidget* widget, std::function<void()> changed) : QObject(widget), _changed(std::move(changed))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            // A change of height alone is passed over, so a callback that only alters the widget's
            // height does not set itself off again.
            if (resize->size().width() != resize->oldSize().width()) _changed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> _changed;
};

}  // namespace

void on_width_change(QWidget* widget, std::function<void()> changed) { new WidthWatch(widget, std::move(changed)); }
