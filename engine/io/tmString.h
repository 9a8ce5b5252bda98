#pragma once

#include "engine/io/tmAllocator.h"

#include <algorithm>
#include <cstdint>

namespace tme {

// The engine's string of characters C with its own allocator. The buffer always ends with a
// zero; `used` counts it, so the empty string has used 1. A value type: copies own their
// buffer. Not thread-safe; one owner at a time.
template <typename C, typename A = tmAllocator<C>>
class string
{
public:
    string() { Assign(nullptr, 0); }
    // The first `length` characters at `chars` (which may hold zeros), then the terminating zero.
    // Null chars or a negative length give the empty string.
    string(const C* chars, std::int32_t length) { Assign(chars, chars && length > 0 ? std::uint32_t(length) : 0); }
    string(const string& other) { Assign(other.buffer_, other.used_ - 1); }
    string& operator=(const string& other)
    {
        if (this != &other) {
            C* old = buffer_;
            Assign(other.buffer_, other.used_ - 1);
            allocator_.deallocate(old);
        }
        return *this;
    }
    virtual ~string() { allocator_.deallocate(buffer_); }

    // The characters followed by a zero; valid until the string changes.
    const C* c_str() const { return buffer_; }
    std::uint32_t size() const { return used_ - 1; }

private:
    // Takes a new buffer of exactly length + 1 characters; the caller frees any old one.
    void Assign(const C* chars, std::uint32_t length)
    {
        buffer_ = static_cast<C*>(allocator_.allocate((std::size_t(length) + 1) * sizeof(C)));
        if (length)
            std::copy(chars, chars + length, buffer_);
        buffer_[length] = C(0);
        capacity_ = used_ = length + 1;
    }

    C* buffer_ = nullptr;
    A allocator_;
    std::uint32_t capacity_ = 0;
    std::uint32_t used_ = 0;
};

} // namespace tme
