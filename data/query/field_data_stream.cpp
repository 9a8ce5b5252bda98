#include "data/query/field_data_stream.h"

#include "data/query/read_errors.h"
#include "data/unicore/prefix_uint.h"

#include <algorithm>

namespace VortData {

field_data_stream::field_data_stream(const keyed_entry_table& dir, const byte_view& data, std::uint32_t cache_size)
    : data_(data), cache_(window_for<unsigned int>(data)), memory_(data.bytes()), memory_size_(data.size()),
      segments_(dir, data.size(), cache_size)
{
}

void field_data_stream::read_through_cache(void* out, std::uint32_t count)
{
    if (count == 0)
        return;
    if (position_ >= segments_.segment_end())
        segments_.follow(position_);
    cache_->read(data_, position_, out, count, [this](std::uint32_t start, std::uint32_t end) {
        if (!sought_)
            return segments_.data_window(start, end);
        sought_ = false;
        return std::make_pair(segments_.segment_start(), std::max(segments_.segment_end(), end));
    });
    position_ += count;
}

// The integer is decoded in place when its bytes lie in the window and no step of the segment
// index falls between them: the same bytes and the same steps as reading it piece by piece.
std::uint32_t field_data_stream::read_long_uint(unsigned char key)
{
    const unsigned char* in_place = in_window(1);
    const unsigned char first = in_place ? in_place[0] ^ key : 0;
    if (in_place && first >= 0x80 && first <= 0xF0) {
        const std::uint32_t extra = first < 0xC0 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        if (std::uint64_t(position_) + 1 < segments_.segment_end() && cache_->window_bytes(data_, position_, 1 + extra)) {
            std::uint32_t value = first & (0x7F >> extra);
            for (std::uint32_t i = 1; i <= extra; ++i)
                value = value << 8 | (in_place[i] ^ key);
            position_ += 1 + extra;
            return value;
        }
    }
    unsigned char bytes[9];
    read_xor(bytes, 1, key);
    const std::size_t extra = unicore::prefix_uint_extra_bytes(bytes[0]);
    read_xor(bytes + 1, std::uint32_t(extra), key);
    return unicore::decode_prefix_uint(bytes, 1 + extra);
}

std::uint32_t field_data_stream::extra_bytes(unsigned char first)
{
    return std::uint32_t(unicore::prefix_uint_extra_bytes(first));
}

} // namespace VortData
