#pragma once

#include <QDateTime>

// "Now" for the dashboard figures: the machine's clock, or the instant a FixedStatsClock holds
// while it lives, so that a figure can be worked out as at any moment.
QDateTime stats_now();

// Holds the statistics' "now" at one instant until it is destroyed; the clock it replaced then
// returns. Meant for one thread to set while no figure is being worked out.
class FixedStatsClock {
public:
    explicit FixedStatsClock(const QDateTime& now);
    ~FixedStatsClock();
    FixedStatsClock(const FixedStatsClock&) = delete;
    FixedStatsClock& operator=(const FixedStatsClock&) = delete;

private:
    QDateTime replaced_;
};
