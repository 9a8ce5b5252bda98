#pragma once

#include "data/query/qit_index_lookup.h"

#include <cstdint>

namespace VortData {

// Free filter: the rows listed as the values of one key of an index (ascending), e.g. the
// organizations of one rubric. Rows must be asked in ascending order; the lookup only moves
// forward. A key without values fails every seek. One thread; must not outlive the index.
class srv_filter_idxval
{
public:
    // Copies the lookup (own position, shared caches) and finds `key` in the copy.
    srv_filter_idxval(const qit_index_lookup& lookup, std::uint32_t key);

    // False when no listed row is at or after `row`.
    bool seek(std::uint32_t row);
    // The next listed row minus the sought row; -1 after a failed seek.
    int distance() const;
    std::uint32_t sought_row() const { return row_; }

private:
    qit_index_lookup lookup_;
    std::uint32_t row_ = 0;
    bool valid_;
};

// A row step as a filter distance: steps beyond int range are cut to the greatest int, so the
// scan moves as far as it can and asks again.
int row_distance(std::uint32_t to, std::uint32_t from);

} // namespace VortData
