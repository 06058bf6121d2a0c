#include "services/backend/http_abort.h"

void HttpAbort::trigger()
{
    QMap<int, std::function<void()>> subscribers;
    {
        const std::lock_guard lock(mutex_);
        if (triggered_) return;
        triggered_ = true;
        subscribers.swap(subscribers_);
    }
    for (const std::function<void()>& on_trigger : std::as_const(subscribers)) on_trigger();
}

bool HttpAbort::triggered() const
{
    const std::lock_guard lock(mutex_);
    return triggered_;
}

int HttpAbort::subscribe(std::function<void()> on_trigger)
{
    {
        const std::lock_guard lock(mutex_);
        if (!triggered_) {
            subscribers_.insert(++next_, std::move(on_trigger));
            return next_;
        }
    }
    on_trigger();
    return 0;
}

void HttpAbort::unsubscribe(int subscription)
{
    const std::lock_guard lock(mutex_);
    subscribers_.remove(subscription);
}
