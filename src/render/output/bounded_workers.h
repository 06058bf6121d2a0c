#pragma once

#include <QtGlobal>

#include <functional>

// Work for one thread: called with each index the thread takes, in increasing order per thread.
using IndexWork = std::function<void(qsizetype index)>;

// Runs indices 0 .. count - 1 on at most `max_threads` threads (the calling thread is one of
// them). `make_work` is called once on every thread, so each thread can own and reuse its
// state (buffers, compressors) for all the indices it takes. Returns when every thread has
// finished. The first exception thrown stops further indices from being taken and is
// rethrown here once all threads have stopped.
void run_on_bounded_workers(qsizetype count, int max_threads, const std::function<IndexWork()>& make_work);
