#include "ui/after_first_paint.h"

#include <QEvent>
#include <QTimer>

namespace {

// Time for the window to reach the screen and answer a first event; far less than any user needs
// to start typing.
constexpr int kSettleMs = 30;

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The zero timer runs once the rest of the paint pass is done; the wait starts there.
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(kSettleMs, this, [this] { run(); }); });
        }
        return false;
    }

private:
    void run()
    {
        const std::function<void()> work = std::move(work_);
        deleteLater();
        work();
    }

    std::function<void()> work_;
};

}  // namespace

void after_first_paint(QWidget* window, std::function<void()> work) { new FirstPaintWatch(window, std::move(work)); }
