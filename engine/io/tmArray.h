#pragma once

#include "engine/io/tmAllocator.h"

#include <cstdint>
#include <new>
#include <utility>

namespace tme {

// The file layer's growable array. Memory comes from tmAllocator<T>. Growth mode 1 grows by a
// share of the used count (5 while small, the used count, then a quarter of it from 500 on);
// any other mode grows by exactly one element. Indexes are not checked. A value owned by one
// thread at a time; copies are deep.
template <typename T, typename A = tmAllocator<T>>
class tmArray
{
public:
    explicit tmArray(std::int32_t growthMode = 1) : growthMode_(growthMode) {}
    tmArray(const tmArray& other) : growthMode_(other.growthMode_)
    {
        Reallocate(other.used_);
        for (std::uint32_t i = 0; i < other.used_; ++i)
            new (storage_ + i) T(other.storage_[i]);
        used_ = other.used_;
        sorted_ = other.sorted_;
    }
    tmArray& operator=(const tmArray& other)
    {
        if (this != &other) {
            tmArray copy(other);
            swap(copy);
        }
        return *this;
    }
    ~tmArray() { clear(); }

    T& operator[](std::uint32_t index) { return storage_[index]; }
    const T& operator[](std::uint32_t index) const { return storage_[index]; }
    std::uint32_t size() const { return used_; }
    std::uint32_t capacity() const { return capacity_; }
    bool empty() const { return used_ == 0; }
    bool isSorted() const { return sorted_; }
    T* begin() { return storage_; }
    T* end() { return storage_ + used_; }
    const T* begin() const { return storage_; }
    const T* end() const { return storage_ + used_; }

    // Adds a copy at the end; `element` may live in this array.
    void append(const T& element)
    {
        if (used_ + 1 > capacity_) {
            T copy(element); // before the storage it may live in goes away
            Reallocate(NextCapacity());
            new (storage_ + used_) T(std::move(copy));
        } else {
            new (storage_ + used_) T(element);
        }
        ++used_;
        sorted_ = false;
    }

    // Room for at least `capacity` elements without growing.
    void reserve(std::uint32_t capacity)
    {
        if (capacity > capacity_)
            Reallocate(capacity);
    }

    // Removes the element at `index`, keeping the order of the others.
    void erase(std::uint32_t index)
    {
        for (std::uint32_t i = index; i + 1 < used_; ++i)
            storage_[i] = std::move(storage_[i + 1]);
        storage_[used_ - 1].~T();
        --used_;
    }

    void swapElements(std::uint32_t a, std::uint32_t b)
    {
        using std::swap;
        swap(storage_[a], storage_[b]);
    }

    // Destroys the elements and frees the storage; the array is empty and sorted.
    void clear()
    {
        for (std::uint32_t i = 0; i < used_; ++i)
            storage_[i].~T();
        if (freesStorage_)
            allocator_.deallocate(storage_);
        storage_ = nullptr;
        capacity_ = used_ = 0;
        sorted_ = true;
    }

    // Heap sort by `before(a, b)` (a comes first); nothing when already sorted or shorter than 2.
    template <typename Before>
    void sort(Before before)
    {
        if (sorted_ || used_ < 2)
            return;
        for (std::int64_t i = std::int64_t(used_) / 2 - 1; i >= 0; --i)
            SiftDown(std::uint32_t(i), used_, before);
        for (std::uint32_t end = used_ - 1; end > 0; --end) {
            swapElements(0, end);
            SiftDown(0, end, before);
        }
        sorted_ = true;
    }

    // Binary search of a sorted array: index of an element equivalent to `key` (neither comes
    // before the other), or -1. `before` compares a key with an element and an element with a
    // key, so the key may be of another type.
    template <typename Key, typename Before>
    std::int32_t binarySearch(const Key& key, Before before) const
    {
        if (used_ == 0)
            return -1;
        std::int64_t left = 0;
        std::int64_t right = std::int64_t(used_) - 1;
        while (left <= right) {
            const std::int64_t middle = (left + right) / 2;
            if (before(key, storage_[middle]))
                right = middle - 1;
            else if (before(storage_[middle], key))
                left = middle + 1;
            else
                return std::int32_t(middle);
        }
        return -1;
    }

    void swap(tmArray& other)
    {
        std::swap(storage_, other.storage_);
        std::swap(capacity_, other.capacity_);
        std::swap(used_, other.used_);
        std::swap(growthMode_, other.growthMode_);
        std::swap(freesStorage_, other.freesStorage_);
        std::swap(sorted_, other.sorted_);
    }

private:
    std::uint32_t NextCapacity() const
    {
        if (growthMode_ != 1)
            return used_ + 1;
        const std::uint32_t increment = capacity_ >= 500 ? used_ / 4 : capacity_ <= 4 ? 5 : used_;
        return used_ + 1 + increment;
    }

    // New storage for `capacity` elements; the used elements move over.
    void Reallocate(std::uint32_t capacity)
    {
        T* fresh = capacity ? static_cast<T*>(allocator_.allocate(std::size_t(capacity) * sizeof(T))) : nullptr;
        for (std::uint32_t i = 0; i < used_; ++i) {
            new (fresh + i) T(storage_[i]);
            storage_[i].~T();
        }
        if (freesStorage_)
            allocator_.deallocate(storage_);
        storage_ = fresh;
        capacity_ = capacity;
        freesStorage_ = true;
    }

    template <typename Before>
    void SiftDown(std::uint32_t root, std::uint32_t count, Before& before)
    {
        for (;;) {
            std::uint64_t child = std::uint64_t(root) * 2 + 1;
            if (child >= count)
                return;
            if (child + 1 < count && before(storage_[child], storage_[child + 1]))
                ++child;
            if (!before(storage_[root], storage_[child]))
                return;
            swapElements(root, std::uint32_t(child));
            root = std::uint32_t(child);
        }
    }

    T* storage_ = nullptr;
    A allocator_;
    std::uint32_t capacity_ = 0;
    std::uint32_t used_ = 0;
    std::int32_t growthMode_;
    bool freesStorage_ = true;
    bool sorted_ = true;
};

} // namespace tme
