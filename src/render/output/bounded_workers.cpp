#include "render/output/bounded_workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void run_on_bounded_workers(qsizetype count, int max_threads, const std::function<IndexWork()>& make_work)
{
    if (count <= 0) return;
    std::atomic<qsizetype> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first_error;
    std::mutex error_mutex;

    const auto drain = [&] {
        try {
            const IndexWork work = make_work();
            for (qsizetype index = next++; index < count && !failed; index = next++) {
                work(index);
            }
        } catch (...) {
            const std::lock_guard lock(error_mutex);
            if (!first_error) first_error = std::current_exception();
            failed = true;
        }
    };

    const qsizetype threads = std::max<qsizetype>(1, std::min<qsizetype>(count, max_threads));
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (qsizetype i = 1; i < threads; ++i) helpers.emplace_back(drain);
    drain();
    helpers.clear();
    if (first_error) std::rethrow_exception(first_error);
}
