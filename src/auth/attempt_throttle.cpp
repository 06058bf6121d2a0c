#include "auth/attempt_throttle.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

qint64 steady_now_ms()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

qint64 wait_ms_after(int failures_in_a_row)
{
    if (failures_in_a_row < AttemptThrottle::kFreeFailures) return 0;
    const int doublings = std::min(failures_in_a_row - AttemptThrottle::kFreeFailures, 5);
    return std::min<qint64>(qint64(1000) << doublings, AttemptThrottle::kLongestWaitSeconds * 1000);
}

}  // namespace

AttemptThrottle::AttemptThrottle(std::function<qint64()> now_ms)
    : now_ms_(now_ms ? std::move(now_ms) : std::function<qint64()>(steady_now_ms))
{}

int AttemptThrottle::seconds_to_wait(const QString& name) const
{
    const auto found = failures_.constFind(name);
    if (found == failures_.constEnd()) return 0;
    const qint64 left_ms = found->next_try_ms - now_ms_();
    return left_ms > 0 ? int((left_ms + 999) / 1000) : 0;
}

void AttemptThrottle::record_failure(const QString& name)
{
    Failures& failures = failures_[name];
    ++failures.in_a_row;
    failures.next_try_ms = now_ms_() + wait_ms_after(failures.in_a_row);
}

void AttemptThrottle::record_success(const QString& name) { failures_.remove(name); }
