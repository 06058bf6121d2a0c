/*
 * Supplies the statistics' current moment from one mutex-guarded value shared by all threads,
 * which FixedStatsClock sets and later puts back.
 */
#include "data/repositories/stats_clock.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex clock_mutex;
QDateTime fixed_now;  // invalid: the machine's clock

}  // namespace

QDateTime stats_now()
{
    {
        const QMutexLocker lock(&clock_mutex);
        if (fixed_now.isValid()) return fixed_now;
    }
    return QDateTime::currentDateTime();
}

FixedStatsClock::FixedStatsClock(const QDateTime& now)
{
    const QMutexLocker lock(&clock_mutex);
    // Lets clocks nest, provided they are destroyed in reverse order.
    replaced_ = fixed_now;
    fixed_now = now;
}

FixedStatsClock::~FixedStatsClock()
{
    const QMutexLocker lock(&clock_mutex);
    fixed_now = replaced_;
}
