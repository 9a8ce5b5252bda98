#include "data/query/row_set.h"

#include <algorithm>

namespace VortData {

row_set::row_set(const std::vector<std::uint32_t>& ascending)
{
    std::vector<std::uint32_t> rows;
    rows.reserve(ascending.size());
    for (const std::uint32_t row : ascending)
        if (row != 0 && (rows.empty() || row > rows.back()))
            rows.push_back(row);
    size_ = std::uint32_t(rows.size());
    if (rows.empty())
        return;
    first_ = rows.front();
    last_ = rows.back();
    const std::uint64_t words = (std::uint64_t(last_ - first_) >> 6) + 1;
    if (words * 8 > std::uint64_t(rows.size()) * 4) {
        rows_ = std::move(rows);
        return;
    }
    bits_.assign(std::size_t(words), 0);
    for (const std::uint32_t row : rows)
        bits_[(row - first_) >> 6] |= std::uint64_t(1) << ((row - first_) & 63);
}

bool row_set::contains(std::uint32_t row) const
{
    if (size_ == 0 || row < first_ || row > last_)
        return false;
    if (bits_.empty())
        return std::binary_search(rows_.begin(), rows_.end(), row);
    return (bits_[(row - first_) >> 6] >> ((row - first_) & 63)) & 1;
}

std::uint32_t row_set::next_from(std::uint32_t row) const
{
    if (size_ == 0 || row > last_)
        return 0;
    if (row <= first_)
        return first_;
    if (bits_.empty())
        return *std::lower_bound(rows_.begin(), rows_.end(), row);
    std::size_t word = (row - first_) >> 6;
    std::uint64_t bits = bits_[word] & (~std::uint64_t(0) << ((row - first_) & 63));
    while (bits == 0)
        bits = bits_[++word];   // the word of last_ has its bit set
    return first_ + std::uint32_t(word << 6) + std::uint32_t(__builtin_ctzll(bits));
}

} // namespace VortData
