#pragma once

#include <functional>

// Runs `work` on a thread of its own while this thread waits in an event loop under the busy
// cursor, so windows keep painting and timers keep running; user input waits until the work
// is done. Rethrows here whatever the work threw.
void run_busy(const std::function<void()>& work);
