#pragma once

#include <cstdint>
#include <vector>

namespace VortData {

// An immutable set of row numbers (1 and up) for membership tests and forward seeks. Dense
// sets are held as bits over their span, sparse ones as a sorted list, whichever is smaller:
// never more than four bytes a row. Safe to share between threads.
class row_set
{
public:
    row_set() = default;
    // From rows in ascending order; repeats and 0 are ignored.
    explicit row_set(const std::vector<std::uint32_t>& ascending);

    bool contains(std::uint32_t row) const;
    // The least row of the set at or after `row`; 0 when there is none.
    std::uint32_t next_from(std::uint32_t row) const;
    std::uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::vector<std::uint32_t> rows_;   // sparse: the rows, ascending
    std::vector<std::uint64_t> bits_;   // dense: bit i of word w is row first_ + 64 w + i
    std::uint32_t first_ = 0, last_ = 0, size_ = 0;
};

} // namespace VortData
