#pragma once

#include <cstdint>

namespace tme {

// The intrusive reference count of the engine's file and XML objects. A new object carries one
// reference, its creator's; the releaseReference that brings the count to zero deletes it.
// The count is a plain integer: one thread at a time per object. Destroying an object that
// still has references (deleted directly, or living on the stack) prints a warning through the
// engine log hook and goes on.
class IReferenceCounted
{
public:
    IReferenceCounted() = default;
    IReferenceCounted(const IReferenceCounted&) = delete;
    IReferenceCounted& operator=(const IReferenceCounted&) = delete;
    virtual ~IReferenceCounted();

    void addReference() const { ++referenceCounter_; }
    // True when this call destroyed the object.
    bool releaseReference() const
    {
        if (--referenceCounter_ == 0) {
            delete this;
            return true;
        }
        return false;
    }
    std::int32_t getReferenceCount() const { return referenceCounter_; }

    // For boost::intrusive_ptr; a new object starts with one reference, so adopt it with
    // intrusive_ptr(object, false).
    friend void intrusive_ptr_add_ref(const IReferenceCounted* object) { object->addReference(); }
    friend void intrusive_ptr_release(const IReferenceCounted* object) { object->releaseReference(); }

private:
    const char* debugName_ = nullptr;
    mutable std::int32_t referenceCounter_ = 1;
};

} // namespace tme
