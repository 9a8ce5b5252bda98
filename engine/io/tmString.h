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
    // A zero-terminated text; null gives the empty string.
    string(const C* text) { Assign(text, text ? Length(text) : 0); }
    // The first `length` characters at `chars` (which may hold zeros), then the terminating zero.
    // Null chars or a negative length give the empty string.
    string(const C* chars, std::int32_t length) { Assign(chars, chars && length > 0 ? std::uint32_t(length) : 0); }
    string(const string& other) { Assign(other.buffer_, other.used_ - 1); }
    string& operator=(const string& other)
    {
        if (this != &other)
            Replace(other.buffer_, other.used_ - 1);
        return *this;
    }
    // A zero-terminated 8-bit text, each byte one character (zero-extended); null empties the
    // string, keeping its buffer.
    string& operator=(const char* text)
    {
        if (!text) {
            buffer_[0] = C(0);
            used_ = 1;
            return *this;
        }
        if (static_cast<const void*>(text) == static_cast<const void*>(buffer_))
            return *this;
        std::uint32_t length = 0;
        while (text[length])
            ++length;
        C* fresh = Allocate(length + 1);
        for (std::uint32_t i = 0; i < length; ++i)
            fresh[i] = C(static_cast<unsigned char>(text[i]));
        fresh[length] = C(0);
        allocator_.deallocate(buffer_);
        buffer_ = fresh;
        capacity_ = used_ = length + 1;
        return *this;
    }
    virtual ~string() { allocator_.deallocate(buffer_); }

    // The characters followed by a zero; valid until the string changes.
    const C* c_str() const { return buffer_; }
    std::uint32_t size() const { return used_ - 1; }
    std::uint32_t capacity() const { return capacity_; }

    C& operator[](std::uint32_t index) { return buffer_[index]; }
    const C& operator[](std::uint32_t index) const { return buffer_[index]; }

    // Equal when the characters agree up to the first zero of either and the lengths agree.
    bool operator==(const string& other) const
    {
        if (used_ != other.used_)
            return false;
        for (std::uint32_t i = 0; buffer_[i] || other.buffer_[i]; ++i)
            if (buffer_[i] != other.buffer_[i])
                return false;
        return true;
    }
    bool operator!=(const string& other) const { return !(*this == other); }

    // From `begin`, at most `length` characters; empty when length <= 0 or begin is past the end.
    string subString(std::int32_t begin, std::int32_t length) const
    {
        if (length <= 0 || begin < 0 || std::uint32_t(begin) >= size())
            return string();
        const std::uint32_t rest = size() - std::uint32_t(begin);
        return string(buffer_ + begin, std::int32_t(std::min<std::uint32_t>(rest, std::uint32_t(length))));
    }

    string& append(const string& other)
    {
        Grow(other.buffer_, other.size());
        return *this;
    }
    string& append(C c)
    {
        Grow(&c, 1);
        return *this;
    }
    string& operator+=(const string& other) { return append(other); }
    string& operator+=(C c) { return append(c); }

    // Position of the last `c`, -1 when absent.
    std::int32_t findLast(C c) const
    {
        for (std::int32_t i = std::int32_t(size()) - 1; i >= 0; --i)
            if (buffer_[i] == c)
                return i;
        return -1;
    }
    // Position of the first character not among the `count` characters at `list`; -1 when none.
    std::int32_t findFirstCharNotInList(const C* list, std::uint32_t count) const
    {
        for (std::uint32_t i = 0; i < size(); ++i)
            if (std::find(list, list + count, buffer_[i]) == list + count)
                return std::int32_t(i);
        return -1;
    }

    // True when the characters from `position` on agree with `other` (ASCII letters without
    // regard to case) and both end at the same place.
    bool equalsFromIgnoringCase(const string& other, std::uint32_t position) const
    {
        if (position >= used_)
            return false;
        std::uint32_t i = 0;
        for (; buffer_[position + i]; ++i) {
            if (!other.buffer_[i] || Lower(buffer_[position + i]) != Lower(other.buffer_[i]))
                return false;
        }
        return other.buffer_[i] == C(0);
    }

    // Room for `count` characters (zero included) that the caller writes through data() and then
    // closes with validate(). Keeps the characters already there.
    void reserve(std::uint32_t count)
    {
        if (count <= capacity_)
            return;
        C* fresh = Allocate(count);
        std::copy(buffer_, buffer_ + used_, fresh);
        allocator_.deallocate(buffer_);
        buffer_ = fresh;
        capacity_ = count;
    }
    C* data() { return buffer_; }
    // Ends the string at its first zero (or at the last character of the buffer).
    void validate()
    {
        std::uint32_t i = 0;
        while (i + 1 < capacity_ && buffer_[i])
            ++i;
        buffer_[i] = C(0);
        used_ = i + 1;
    }

private:
    static std::uint32_t Length(const C* text)
    {
        std::uint32_t length = 0;
        while (text[length])
            ++length;
        return length;
    }
    static C Lower(C c) { return (c >= C('A') && c <= C('Z')) ? C(c - C('A') + C('a')) : c; }

    C* Allocate(std::uint32_t count) { return static_cast<C*>(allocator_.allocate(std::size_t(count) * sizeof(C))); }

    // Takes a new buffer of exactly length + 1 characters; the caller frees any old one.
    void Assign(const C* chars, std::uint32_t length)
    {
        buffer_ = Allocate(length + 1);
        if (length)
            std::copy(chars, chars + length, buffer_);
        buffer_[length] = C(0);
        capacity_ = used_ = length + 1;
    }
    void Replace(const C* chars, std::uint32_t length)
    {
        C* old = buffer_;
        Assign(chars, length);
        allocator_.deallocate(old);
    }
    // Appends `count` characters, growing the buffer to exactly what is needed.
    void Grow(const C* chars, std::uint32_t count)
    {
        const std::uint32_t needed = used_ + count;
        if (needed > capacity_) {
            C* fresh = Allocate(needed);
            std::copy(buffer_, buffer_ + used_ - 1, fresh);
            std::copy(chars, chars + count, fresh + used_ - 1);
            allocator_.deallocate(buffer_);
            buffer_ = fresh;
            capacity_ = needed;
        } else {
            std::copy(chars, chars + count, buffer_ + used_ - 1);
        }
        buffer_[needed - 1] = C(0);
        used_ = needed;
    }

    C* buffer_ = nullptr;
    A allocator_;
    std::uint32_t capacity_ = 0;
    std::uint32_t used_ = 0;
};

} // namespace tme
