#pragma once

#include <atomic>
#include <cstdint>

namespace tme {

// Base of the engine's shared objects (scene nodes, streams, surfaces, textures, GPU objects),
// held through boost::intrusive_ptr. A new object has the count 0: factories hand it out
// uncounted and its first holder takes the first reference; the release that brings the count
// back to 0 deletes it. The count is atomic, so holders may live on different threads. Copies
// start uncounted too: a count belongs to one object, never to its value.
class IInterface
{
public:
    IInterface() = default;
    IInterface(const IInterface&) {}
    IInterface& operator=(const IInterface&) { return *this; }
    virtual ~IInterface() = default;

    std::int32_t referenceCount() const { return count_.load(std::memory_order_relaxed); }

private:
    friend void intrusive_ptr_add_ref(const IInterface* object)
    {
        object->count_.fetch_add(1, std::memory_order_relaxed);
    }
    friend void intrusive_ptr_release(const IInterface* object)
    {
        if (object->count_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete object;
    }

    mutable std::atomic<std::int32_t> count_{0}; // guarded: atomic
};

} // namespace tme
