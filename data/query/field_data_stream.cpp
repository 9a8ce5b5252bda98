#include "data/query/field_data_stream.h"

#include "data/query/read_errors.h"
#include "data/unicore/prefix_uint.h"

namespace VortData {

field_data_stream::field_data_stream(const keyed_entry_table& dir, const byte_view& data, std::uint32_t cache_size)
    : data_(data), cache_(std::make_shared<cache_buffer<unsigned int>>()),
      segments_(dir, data.size(), cache_size)
{
}

void field_data_stream::read(void* out, std::uint32_t count)
{
    if (count == 0)
        return;
    if (position_ >= segments_.segment_end())
        segments_.follow(position_);
    cache_->read(data_, position_, out, count,
                 [this](std::uint32_t start, std::uint32_t end) { return segments_.data_window(start, end); });
    position_ += count;
}

void field_data_stream::read_xor(unsigned char* out, std::uint32_t count, unsigned char key)
{
    read(out, count);
    for (std::uint32_t i = 0; i < count; ++i)
        out[i] ^= key;
}

std::uint32_t field_data_stream::read_uint(unsigned char key)
{
    unsigned char bytes[9];
    read_xor(bytes, 1, key);
    const std::size_t extra = unicore::prefix_uint_extra_bytes(bytes[0]);
    read_xor(bytes + 1, std::uint32_t(extra), key);
    return unicore::decode_prefix_uint(bytes, 1 + extra);
}

void field_data_stream::skip_uint(unsigned char key)
{
    unsigned char first;
    read_xor(&first, 1, key);
    skip(std::uint32_t(unicore::prefix_uint_extra_bytes(first)));
}

void field_data_stream::skip(std::uint32_t count)
{
    if (count > remaining())
        throw_read_beyond_end();
    position_ += count;
    if (position_ >= segments_.segment_end())
        segments_.follow(position_);
}

} // namespace VortData
