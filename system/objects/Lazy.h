#pragma once

#include <atomic>
#include <mutex>
#include <utility>

namespace System {

// A record of an object's data, filled on first use and then kept: T holds the fields and a
// `Load()` that fills them. `EnsureLoaded` runs `Load` at most once with success, under
// `tMutex`, the one recursive mutex shared by every Lazy<T> of the same T (so a loader may load
// another instance of T on the same thread). The loaded flag is checked before the mutex and
// again under it; it is raised only after `Load` returned, so a loader that throws leaves the
// record unloaded and the next call loads again. A loader must therefore commit its fields only
// after its last read that can throw. Fields are read without the lock once loaded; fields that
// change later (see Unload) are read and written under `tMutex`. Not copyable: a record's address
// is what its users keep.
template <class T>
class Lazy : public T
{
public:
    template <class... Args>
    explicit Lazy(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    void EnsureLoaded()
    {
        if (loaded_.load(std::memory_order_acquire))
            return;
        std::lock_guard<std::recursive_mutex> lock(tMutex);
        if (loaded_.load(std::memory_order_relaxed))
            return;
        this->Load();
        loaded_.store(true, std::memory_order_release);
    }

    bool IsLoaded() const { return loaded_.load(std::memory_order_acquire); }
    // Marks the record not loaded, so the next EnsureLoaded loads it again. Call with `tMutex`
    // held.
    void Unload() { loaded_.store(false, std::memory_order_release); }

    static std::recursive_mutex tMutex;

private:
    std::atomic<bool> loaded_{false};
};

template <class T>
std::recursive_mutex Lazy<T>::tMutex;

} // namespace System
