#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace VortData {

// An owned object built on first use, once, however many threads ask at the same time. A
// failed build (the factory throws) leaves it empty and the next call tries again. The fast
// path is one atomic load; building happens under the member's own mutex.
template <class T>
class lazy_member
{
public:
    lazy_member() = default;
    lazy_member(const lazy_member&) = delete;
    lazy_member& operator=(const lazy_member&) = delete;
    ~lazy_member() { delete value_.load(); }

    template <class Factory>
    T* get(Factory&& factory)
    {
        T* value = value_.load(std::memory_order_acquire);
        if (value != nullptr) {
            return value;
        }
        std::lock_guard<std::mutex> lock(mutex_);   // guards creation of value_
        value = value_.load(std::memory_order_relaxed);
        if (value == nullptr) {
            std::unique_ptr<T> built(factory());
            value = built.release();
            value_.store(value, std::memory_order_release);
        }
        return value;
    }

    // The object when built, else null.
    T* peek() const { return value_.load(std::memory_order_acquire); }

    // Drops the object; callers make sure no other thread still uses it.
    void reset()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delete value_.exchange(nullptr);
    }

private:
    std::atomic<T*> value_{nullptr};   // written under mutex_
    std::mutex mutex_;
};

} // namespace VortData
