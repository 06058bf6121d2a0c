#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs the event loop until a widget that `wanted` accepts gets a paint event, and returns the
// milliseconds from `since` to the end of that paint pass (the zero timer after it runs once every
// widget painted in the pass has painted); -1 when none came within `timeout_ms`. `wanted` is
// asked at every event, with null for events to other objects, so that it can follow a state
// that changes between paints.
inline double ms_until_painted(const QElapsedTimer& since, const std::function<bool(QWidget* painted)>& wanted,
                               int timeout_ms = 60000)
{
    class Watch : public QObject {
    public:
        Watch(const QElapsedTimer& since, const std::function<bool(QWidget*)>& wanted, QEventLoop& loop)
            : since_(since), wanted_(wanted), loop_(loop)
        {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (seen_) return false;
            QWidget* painted =
                event->type() == QEvent::Paint && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
            if (wanted_(painted) && painted) {
                seen_ = true;
                QTimer::singleShot(0, &loop_, [this] {
                    at_ms = since_.nsecsElapsed() / 1e6;
                    loop_.quit();
                });
            }
            return false;
        }
        double at_ms = -1;

    private:
        const QElapsedTimer& since_;
        const std::function<bool(QWidget*)>& wanted_;
        QEventLoop& loop_;
        bool seen_ = false;
    };

    QEventLoop loop;
    Watch watch(since, wanted, loop);
    QCoreApplication::instance()->installEventFilter(&watch);
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(&watch);
    return watch.at_ms;
}

// Whether `widget` is `root` or lies inside it.
inline bool within(const QWidget* widget, const QWidget* root)
{
    return widget && root && (widget == root || root->isAncestorOf(widget));
}
