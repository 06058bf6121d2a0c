#include "services/updates/update_timers.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace {

struct Waiting final : OneShot {
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;

    void cancel() override
    {
        const std::lock_guard lock(mutex);
        cancelled = true;
        changed.notify_all();
    }
};

class ThreadTimers final : public UpdateTimers {
public:
    ~ThreadTimers() override
    {
        std::list<std::thread> threads;
        {
            const std::lock_guard lock(mutex_);
            for (const std::weak_ptr<Waiting>& weak : timers_) {
                if (const std::shared_ptr<Waiting> timer = weak.lock()) timer->cancel();
            }
            threads.swap(threads_);
        }
        for (std::thread& thread : threads) thread.join();
    }

    std::shared_ptr<OneShot> start(std::chrono::milliseconds delay, std::function<void()> action) override
    {
        auto timer = std::make_shared<Waiting>();
        const std::lock_guard lock(mutex_);
        timers_.push_back(timer);
        threads_.emplace_back([timer, delay, action = std::move(action)] {
            {
                std::unique_lock wait(timer->mutex);
                if (timer->changed.wait_for(wait, delay, [&timer] { return timer->cancelled; })) return;
            }
            action();
        });
        return timer;
    }

private:
    std::mutex mutex_;
    std::list<std::weak_ptr<Waiting>> timers_;
    std::list<std::thread> threads_;
};

}  // namespace

std::unique_ptr<UpdateTimers> thread_timers() { return std::make_unique<ThreadTimers>(); }
