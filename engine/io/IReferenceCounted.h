#pragma once

#include <atomic>

namespace tme {

// The engine's intrusive reference count. A new object carries one reference, its creator's;
// `drop` of the last reference deletes it. Any thread.
class IReferenceCounted
{
public:
    virtual ~IReferenceCounted() = default;
    void grab() const { counter_.fetch_add(1, std::memory_order_relaxed); }
    // True when this call deleted the object.
    bool drop() const
    {
        if (counter_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
            return true;
        }
        return false;
    }
    int getReferenceCount() const { return counter_.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int> counter_{1};
};

} // namespace tme
