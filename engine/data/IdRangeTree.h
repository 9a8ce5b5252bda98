#pragma once

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// A range [first, last) of unsigned numbers, or an ordered list of such trees (by
// non-decreasing last value), in which case its own first and last are 0. A value type.
class IdRangeTree
{
public:
    IdRangeTree(std::uint32_t first = 0, std::uint32_t last = 0) : first_(first), last_(last) {}
    explicit IdRangeTree(const std::vector<IdRangeTree>& children);

    // Without children: first <= value < last. With children: the answer of the first child
    // whose last value exceeds the value; false when there is none.
    bool contains(std::uint32_t value) const;

    std::uint32_t first() const { return first_; }
    std::uint32_t last() const { return last_; }
    const std::vector<IdRangeTree>& children() const { return children_; }

private:
    std::uint32_t first_;
    std::uint32_t last_;
    std::vector<IdRangeTree> children_;
    std::vector<std::uint32_t> childLasts_;
};

} // namespace tmrender
} // namespace tme
