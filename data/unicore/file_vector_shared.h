#pragma once

#include "data/unicore/file_read_std.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace unicore {

// Bytes held in memory and read like a file. Copies share the bytes, which go with the last
// copy. The bytes never change once made, so copies may be read from any thread.
template <class ThreadMode>
class file_vector_shared
{
public:
    file_vector_shared() : bytes_(boost::make_shared<std::vector<char>>()) {}
    explicit file_vector_shared(std::vector<char> bytes)
        : bytes_(boost::make_shared<std::vector<char>>(std::move(bytes)))
    {
    }

    std::uint64_t size() const { return bytes_->size(); }
    // Reads up to n bytes at an absolute offset; answers the count copied.
    std::size_t read_at(std::uint64_t offset, void* buffer, std::size_t n) const
    {
        if (offset >= bytes_->size())
            return 0;
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes_->size() - offset));
        std::memcpy(buffer, bytes_->data() + offset, count);
        return count;
    }
    const std::vector<char>& bytes() const { return *bytes_; }

private:
    boost::shared_ptr<const std::vector<char>> bytes_;
};

} // namespace unicore
