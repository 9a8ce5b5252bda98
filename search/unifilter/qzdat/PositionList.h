#pragma once

#include "search/unifilter/IFilter.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace UniFilter {
namespace Qzdat {

// The working state of a cursor over the rows its entities read: one entry per non-null entity
// (table index, row id, entity index; row 0 = no value), visited in ascending (table, row,
// index) order after a leading sentinel, so each table is read in row order.
class PositionList
{
public:
    struct Entry
    {
        std::uint32_t table = 0;
        std::uint32_t row = 0;
        std::int32_t index = -1;
    };

    // Room for every entity and the sentinel, which stands before all entries.
    explicit PositionList(std::size_t entities)
    {
        entries.reserve(entities + 1);
        entries.push_back(Entry());
    }

    void Append(std::uint32_t table, std::uint32_t row, std::int32_t index) { entries.push_back({table, row, index}); }

    // Sorts the entries after the sentinel; done once, after the last Append.
    void Sort()
    {
        std::sort(entries.begin() + 1, entries.end(), [](const Entry& a, const Entry& b) {
            return std::make_tuple(a.table, a.row, static_cast<std::uint32_t>(a.index)) <
                   std::make_tuple(b.table, b.row, static_cast<std::uint32_t>(b.index));
        });
    }

    // Moves to the next entry; false at the end, where it stays.
    bool Advance()
    {
        if (current + 1 >= entries.size())
            return false;
        ++current;
        return true;
    }

    const Entry& Current() const { return entries[current]; }

private:
    std::vector<Entry> entries;
    std::size_t current = 0;
};

} // namespace Qzdat
} // namespace UniFilter
