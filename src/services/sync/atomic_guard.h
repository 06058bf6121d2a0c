#pragma once

#include <atomic>

// A flag that lets one caller through at a time: claim() tests and sets it in one step.
inline bool claim(std::atomic<bool>& guard)
{
    bool free = false;
    return guard.compare_exchange_strong(free, true);
}

// Clears a claimed flag on every way out.
class GuardRelease {
public:
    explicit GuardRelease(std::atomic<bool>& guard) : guard_(guard) {}
    ~GuardRelease() { guard_ = false; }
    GuardRelease(const GuardRelease&) = delete;
    GuardRelease& operator=(const GuardRelease&) = delete;

private:
    std::atomic<bool>& guard_;
};
