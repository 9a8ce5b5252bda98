#pragma once

#include "data/query/entry_locator.h"

#include <cstdint>
#include <utility>

namespace VortData {

// A column reader's index over its segment table ("dir": first row, data offset): finds the
// segment of a row, keeps the current segment in step with the data position, and sizes the
// windows of the value cache so that one refill spans at least `cache_size` bytes of whole
// segments. One thread at a time; copies share the entry cache.
class segment_index : public entry_locator
{
public:
    segment_index(const keyed_entry_table& dir, std::uint32_t data_size, std::uint32_t cache_size);

    // Makes the entry at `offset` current, with its data range; the sentinel gives the empty
    // range at the end of the data.
    void step_to_entry(std::uint32_t offset);
    // Steps forward while `position` is at or past the current segment's end and inside the data.
    void follow(std::uint32_t position);
    // The data offset of the segment holding `row` (the data size for the sentinel); the
    // segment becomes current. `row` below the first row gives segment 0.
    std::uint32_t find_segment(std::uint32_t row);
    // The window [start, end) of the value stream to load for a read at `position` up to `end`.
    std::pair<std::uint32_t, std::uint32_t> data_window(std::uint32_t position, std::uint32_t end);

    std::uint32_t segment_start() const { return segment_start_; }
    std::uint32_t segment_end() const { return segment_end_; }
    std::uint32_t data_size() const { return data_size_; }
    std::uint32_t span() const { return span_; }

private:
    std::uint32_t data_offset_of(std::uint32_t entry_offset);
    void read_stepping(std::uint32_t offset, void* out, std::uint32_t count);

    std::uint32_t cache_size_;
    std::uint32_t span_;
    std::uint32_t dir_size_;
    std::uint32_t data_size_;
    std::uint32_t segment_start_ = 0;
    std::uint32_t segment_end_ = 0;
};

} // namespace VortData
