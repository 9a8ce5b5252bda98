#pragma once

#include <mutex>

namespace unicore {

// The engine's non-recursive lock: locking it twice on one thread deadlocks. Built on
// std::mutex so that thread checkers see it.
class mutex
{
public:
    void lock() { mutex_.lock(); }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

} // namespace unicore
