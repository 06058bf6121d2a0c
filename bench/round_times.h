/*
 * Times a call over several rounds and reduces the sorted times to their median and worst, in
 * milliseconds.
 */
#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>

struct RoundTimes {
    double median_ms;
    double worst_ms;
};

// Runs `call` `rounds` times and keeps its last result in `result`.
template <typename Call, typename Result>
RoundTimes time_rounds(int rounds, const Call& call, Result& result)
{
    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        result = call();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    // After the sort, 15 rounds give index 7; `rounds` must be at least 1.
    return {times.at(times.size() / 2), times.last()};
}
