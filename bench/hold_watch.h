#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// Measures the longest gap between turns of the event loop from its making until longest_ms():
// a 1 ms timer ticks while the loop turns, so a hold of the loop's thread shows as a long gap.
class HoldWatch {
public:
    HoldWatch()
    {
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_tick_.nsecsElapsed() / 1e6);
            since_tick_.restart();
        });
        since_tick_.start();
        ticker_.start();
    }
    double longest_ms()
    {
        ticker_.stop();
        return std::max(longest_, since_tick_.nsecsElapsed() / 1e6);
    }

private:
    QTimer ticker_;
    QElapsedTimer since_tick_;
    double longest_ = 0;
};
