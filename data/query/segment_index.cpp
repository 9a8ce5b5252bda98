#include "data/query/segment_index.h"

#include <algorithm>

namespace VortData {

namespace {

std::uint32_t segment_span(std::uint32_t segments, std::uint32_t data_size, std::uint32_t cache_size)
{
    if (segments == 0 || cache_size >= data_size)
        return 1;
    const std::uint64_t d = std::uint64_t(cache_size) * segments / data_size;
    return d == 0 ? 1 : std::uint32_t(d);
}

} // namespace

segment_index::segment_index(const keyed_entry_table& dir, std::uint32_t data_size, std::uint32_t cache_size)
    : entry_locator(dir), cache_size_(cache_size),
      span_(segment_span(dir.last_offset() / 8, data_size, cache_size)),
      dir_size_(dir.last_offset() + dir.entry_size()), data_size_(data_size)
{
}

void segment_index::read_stepping(std::uint32_t offset, void* out, std::uint32_t count)
{
    read_entries(offset, out, count, [this](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t start = a - a % 8;
        const std::uint64_t rounded = std::uint64_t(b) + (8 - b % 8) % 8;
        const std::uint64_t end = std::max<std::uint64_t>(rounded, std::uint64_t(start) + 64ull * span_);
        return std::make_pair(start, std::uint32_t(std::min<std::uint64_t>(end, dir_size_)));
    });
}

std::uint32_t segment_index::data_offset_of(std::uint32_t entry_offset)
{
    unsigned char bytes[4];
    read_stepping(entry_offset + 4, bytes, 4);
    return read_le32(bytes);
}

void segment_index::step_to_entry(std::uint32_t offset)
{
    if (is_sentinel(offset)) {
        set_current(last_offset(), last_key(), last_key());
        segment_start_ = segment_end_ = data_size_;
        return;
    }
    unsigned char bytes[16];
    read_stepping(offset, bytes, 16);
    set_current(offset, read_le32(bytes), read_le32(bytes + 8));
    segment_start_ = read_le32(bytes + 4);
    segment_end_ = std::max(segment_start_, read_le32(bytes + 12));
}

void segment_index::follow(std::uint32_t position)
{
    while (position >= segment_end_ && position < data_size_ && !is_sentinel(current_offset()))
        step_to_entry(current_offset() + 8);
}

std::uint32_t segment_index::find_segment(std::uint32_t row)
{
    const std::uint32_t offset = locate(row);
    step_to_entry(offset);
    return segment_start_;
}

std::pair<std::uint32_t, std::uint32_t> segment_index::data_window(std::uint32_t position, std::uint32_t end)
{
    const bool inside = position < segment_end_;
    const std::uint32_t start = inside ? segment_start_ : segment_end_;
    std::uint64_t candidate = std::uint64_t(current_offset()) + 8ull * (inside ? span_ : span_ + 1ull);
    for (; candidate < last_offset(); candidate += 8) {
        const std::uint32_t offset = data_offset_of(std::uint32_t(candidate));
        if (offset >= start && offset - start >= cache_size_ && offset >= end)
            return {start, offset};
    }
    return {start, data_size_};
}

} // namespace VortData
