#pragma once

#include <utility>

// Puts `scripted` in the place of a seam's body (the slot its accessor returns) for its own
// lifetime and then puts the earlier body back, so a test answers the platform's dialogs without
// a person and the next test finds them as they were.
template <class Body>
class InstalledSeam {
public:
    InstalledSeam(Body& slot, Body scripted) : slot_(slot), previous_(std::exchange(slot, std::move(scripted))) {}
    ~InstalledSeam() { slot_ = std::move(previous_); }
    InstalledSeam(const InstalledSeam&) = delete;
    InstalledSeam& operator=(const InstalledSeam&) = delete;

private:
    Body& slot_;
    Body previous_;
};
