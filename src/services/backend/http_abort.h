#pragma once

#include <QMap>

#include <functional>
#include <mutex>

// A request to stop blocking backend work, made from any thread: the work in flight ends as
// cancelled, and work started afterwards is cancelled at once.
class HttpAbort {
public:
    void trigger();
    bool triggered() const;

    // Runs `on_trigger` when trigger() is called, or at once when it already was. Returns the
    // number that unsubscribe() takes.
    int subscribe(std::function<void()> on_trigger);
    void unsubscribe(int subscription);

private:
    mutable std::mutex mutex_;
    bool triggered_ = false;
    int next_ = 0;
    QMap<int, std::function<void()>> subscribers_;
};
