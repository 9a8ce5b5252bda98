#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads typed values off a fuzzer's input; past its end every value reads as zero.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T take()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), size_ - pos_);
        if (n != 0)
            std::memcpy(&value, data_ + pos_, n);
        pos_ += n;
        return value;
    }
    bool empty() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
