#pragma once

#include <functional>

// The wall clock the account tokens' lifetimes are counted on: seconds since 1970-01-01 UTC,
// with fraction. Setting the system clock forward or back moves every expiry with it.
double wall_clock_seconds();

// Puts another clock in its place for the whole process (tests fix the time); an empty function
// restores the system clock.
void set_wall_clock(std::function<double()> clock);
