#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace CartoTest {

// A job that records its thread, then waits until the test releases it and answers `result`.
struct HeldJob
{
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;  // guarded: mutex
    bool released = false; // guarded: mutex
    bool result = true;    // guarded: mutex
    std::thread::id thread; // guarded: mutex
    int runs = 0;          // guarded: mutex

    static bool run(void* argument)
    {
        auto* self = static_cast<HeldJob*>(argument);
        std::unique_lock<std::mutex> lock(self->mutex);
        self->started = true;
        self->thread = std::this_thread::get_id();
        ++self->runs;
        self->changed.notify_all();
        self->changed.wait(lock, [self] { return self->released; });
        return self->result;
    }
    void waitStarted()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return started; });
    }
    void release(bool answer)
    {
        std::lock_guard<std::mutex> lock(mutex);
        result = answer;
        released = true;
        changed.notify_all();
    }
};

} // namespace CartoTest
