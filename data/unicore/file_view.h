#pragma once

#include "data/unicore/file_read_std.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace unicore {

// Messages of the file layer, shared by every reader above it.
extern const char* const kReadBeyondEnd;      // "Read beyond end of file (probably truncated)."
extern const char* const kInvalidViewBounds;  // "invalid file view bounds"

// A byte range of an open file: the file plus an absolute offset and a size. Passed by value;
// copies share the file. Reads go through the file's mutex, so a view may be read from any
// thread.
template <class F>
class file_view
{
public:
    file_view() = default;
    // No check: the caller vouches that the range lies inside the file.
    file_view(const F& file, std::uint32_t offset, std::uint32_t size)
        : file_(file), offset_(offset), size_(size)
    {
    }

    const F& file() const { return file_; }
    std::uint32_t offset() const { return offset_; }
    std::uint32_t size() const { return size_; }

    // [start, start + length) relative to this view. It must start strictly inside the view
    // and end within it, else std::runtime_error "invalid file view bounds".
    file_view sub_view(std::uint64_t start, std::uint64_t length) const
    {
        if (start >= size_ || length > size_ - start) {
            throw std::runtime_error(kInvalidViewBounds);
        }
        return file_view(file_, static_cast<std::uint32_t>(offset_ + start),
                         static_cast<std::uint32_t>(length));
    }

    // Reads up to n bytes at a position relative to the view, never past its end; answers the
    // count read.
    std::size_t read_at(std::uint64_t pos, void* buffer, std::size_t n) const
    {
        if (pos >= size_) {
            return 0;
        }
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - pos));
        return file_.read_at(offset_ + pos, buffer, count);
    }

    // The view's bytes in the file's mapping when the file is mapped and holds the whole view
    // (valid while a copy of the file lives), else null.
    const unsigned char* mapped_bytes() const
    {
        const unsigned char* base = file_.mapped();
        if (base == nullptr || std::uint64_t(offset_) + size_ > file_.size()) {
            return nullptr;
        }
        return base + offset_;
    }

    // Exactly n bytes from the start of the view, else "Read beyond end of file (probably
    // truncated).". A longer view is fine.
    void read_front(void* buffer, std::size_t n) const
    {
        if (read_at(0, buffer, n) != n) {
            throw std::runtime_error(kReadBeyondEnd);
        }
    }

private:
    F file_;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

// The view of a city data file.
using data_view = file_view<data_file>;

} // namespace unicore
