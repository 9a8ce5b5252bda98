#pragma once

#include "data/unicore/cursor_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace unicore {

// A reading position over bytes already in memory; the vector must outlive the cursor.
class memory_cursor : public cursor_reader<memory_cursor>
{
public:
    explicit memory_cursor(const std::vector<unsigned char>& bytes) : bytes_(&bytes) {}

    std::size_t fetch(void* buffer, std::size_t n) const
    {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(n, available()));
        if (count != 0) {
            std::memcpy(buffer, bytes_->data() + pos_, count);
        }
        return count;
    }
    std::uint64_t available() const { return pos_ < bytes_->size() ? bytes_->size() - pos_ : 0; }

private:
    const std::vector<unsigned char>* bytes_;
};

} // namespace unicore
