/*
 * Gives the time from the replacement clock when one is set, otherwise from the system clock; a
 * mutex guards the one slot that holds the replacement.
 */
#include "services/backend/wall_clock.h"

#include <QDateTime>

#include <mutex>

namespace {

struct ClockSlot {
    std::mutex mutex;
    std::function<double()> clock;
};

ClockSlot& slot()
{
    static ClockSlot instance;
    return instance;
}

}  // namespace

double wall_clock_seconds()
{
    std::function<double()> clock;
    {
        ClockSlot& s = slot();
        const std::lock_guard lock(s.mutex);
        // Copied so that it runs outside the lock; a clock that itself calls set_wall_clock would
        // otherwise deadlock.
        clock = s.clock;
    }
    if (clock) return clock();
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void set_wall_clock(std::function<double()> clock)
{
    ClockSlot& s = slot();
    const std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}
