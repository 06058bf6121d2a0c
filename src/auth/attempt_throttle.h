#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Slows down guessing: after kFreeFailures failures in a row for one user name, every further try
// for that name must wait, 1 s after the fifth failure and twice as long after each one more, at
// most kLongestWaitSeconds. A success clears the name. Counts live in memory for the program's run.
class AttemptThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr int kLongestWaitSeconds = 30;

    // `now_ms` is a monotonic clock in milliseconds; the default is the system's steady clock.
    explicit AttemptThrottle(std::function<qint64()> now_ms = {});

    // Whole seconds, rounded up, before `name` may be tried again; 0 when it may now.
    int seconds_to_wait(const QString& name) const;
    void record_failure(const QString& name);
    void record_success(const QString& name);

private:
    struct Failures {
        int in_a_row = 0;
        qint64 next_try_ms = 0;
    };
    std::function<qint64()> now_ms_;
    QHash<QString, Failures> failures_;
};
