#include "data/query/byte_view.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace VortData {

byte_view::byte_view(read_function read, std::uint32_t size) : byte_view(std::move(read), size, nullptr) {}

byte_view::byte_view(read_function read, std::uint32_t size, const unsigned char* bytes)
    : read_(read ? std::make_shared<const read_function>(std::move(read)) : nullptr), size_(size), bytes_(bytes)
{
}

byte_view byte_view::of_view(const unicore::data_view& view)
{
    return byte_view(
        [view](std::uint32_t offset, void* buffer, std::uint32_t count) {
            return static_cast<std::uint32_t>(view.read_at(offset, buffer, count));
        },
        view.size(), view.mapped_bytes());
}

byte_view byte_view::of_bytes(std::shared_ptr<const std::vector<unsigned char>> bytes)
{
    const auto size = static_cast<std::uint32_t>(
        std::min<std::size_t>(bytes->size(), std::numeric_limits<std::uint32_t>::max()));
    return byte_view(
        [bytes](std::uint32_t offset, void* buffer, std::uint32_t count) -> std::uint32_t {
            std::memcpy(buffer, bytes->data() + offset, count);
            return count;
        },
        size, bytes->empty() ? nullptr : bytes->data());
}

std::uint32_t byte_view::read_at(std::uint32_t offset, void* buffer, std::uint32_t count) const
{
    if (offset >= size_ || count == 0 || !read_)
        return 0;
    const std::uint32_t n = std::min(count, size_ - offset);
    if (bytes_ != nullptr) {
        std::memcpy(buffer, bytes_ + offset, n);
        return n;
    }
    return std::min((*read_)(offset, buffer, n), n);
}

} // namespace VortData
