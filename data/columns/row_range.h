#pragma once

#include <cstdint>

namespace VortData {

// A run of consecutive table rows: its first row and its number of rows. The children of one
// parent in a table sorted by parent are one such run.
struct row_range
{
    std::uint32_t first;
    std::uint32_t count;
};

inline bool operator==(const row_range& a, const row_range& b)
{
    return a.first == b.first && a.count == b.count;
}

// Stands `reader` (a grouped reader of an indexed, ascending unsigned column; may be null) on
// the first run whose value is at least `value`. {its first row, its length} when that run
// holds `value`; {its first row, 0} when it holds a greater value; {0, 0} when no run does.
template <class Reader>
row_range find_value_run(Reader* reader, std::uint32_t value)
{
    if (reader == nullptr || !reader->seek_value(value))
        return {0, 0};
    return {reader->run_start(), reader->value() == value ? reader->run_length() : 0};
}

// The run of rows holding `value`, or the empty run {1, 0}.
template <class Reader>
row_range rows_of_value(Reader* reader, std::uint32_t value)
{
    const row_range run = find_value_run(reader, value);
    return run.count != 0 ? run : row_range{1, 0};
}

} // namespace VortData
