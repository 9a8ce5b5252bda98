#pragma once

#include "engine/io/IReferenceCounted.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tme {
namespace tml {

// A readable, seekable engine file. One reader at a time; the position is the file's own.
class IReadFile : public IReferenceCounted
{
public:
    // Reads up to `size` bytes at the position and advances it; answers the count read.
    virtual std::size_t read(void* buffer, std::size_t size) = 0;
    // Absolute (or, with `relative`, from the position); false, unmoved, outside [0, size].
    virtual bool seek(std::int64_t position, bool relative = false) = 0;
    virtual std::int64_t getSize() const = 0;
    virtual std::int64_t getPos() const = 0;
    virtual const std::string& getFileName() const = 0;
};

// The shared position logic of the read files below.
class CReadFileBase : public IReadFile
{
public:
    CReadFileBase(std::int64_t size, std::string name) : size_(size), name_(std::move(name)) {}
    bool seek(std::int64_t position, bool relative = false) override
    {
        const std::int64_t target = relative ? pos_ + position : position;
        if (target < 0 || target > size_)
            return false;
        pos_ = target;
        return true;
    }
    std::int64_t getSize() const override { return size_; }
    std::int64_t getPos() const override { return pos_; }
    const std::string& getFileName() const override { return name_; }

protected:
    // The count that a read of `size` may take from the position.
    std::size_t Available(std::size_t size) const
    {
        const std::int64_t left = size_ - pos_;
        return left <= 0 ? 0 : static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(size)));
    }
    std::int64_t pos_ = 0;

private:
    std::int64_t size_;
    std::string name_;
};

} // namespace tml
} // namespace tme
