#pragma once

#include <chrono>
#include <functional>
#include <memory>

// A waiting one-shot timer; cancelling it before it fires keeps its action from running.
class OneShot {
public:
    virtual ~OneShot() = default;
    virtual void cancel() = 0;
};

// Where the updater's timed work runs. The program's timers run each action on a thread of
// their own; tests fire them by hand.
class UpdateTimers {
public:
    virtual ~UpdateTimers() = default;
    virtual std::shared_ptr<OneShot> start(std::chrono::milliseconds delay, std::function<void()> action) = 0;
};

// Timers on threads of their own, counted on the steady clock; destroying the object cancels
// the waiting ones and waits for a running action.
std::unique_ptr<UpdateTimers> thread_timers();
