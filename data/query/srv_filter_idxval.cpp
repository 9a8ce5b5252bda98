#include "data/query/srv_filter_idxval.h"

#include <climits>

namespace VortData {

int row_distance(std::uint32_t to, std::uint32_t from)
{
    if (to < from)
        return -1;
    const std::uint32_t step = to - from;
    return step > std::uint32_t(INT_MAX) ? INT_MAX : int(step);
}

srv_filter_idxval::srv_filter_idxval(const qit_index_lookup& lookup, std::uint32_t key)
    : lookup_(lookup), valid_(lookup_.find(key))
{
}

bool srv_filter_idxval::seek(std::uint32_t row)
{
    if (!valid_)
        return false;
    if (!lookup_.next_not_below(row)) {
        valid_ = false;
        return false;
    }
    row_ = row;
    return true;
}

int srv_filter_idxval::distance() const
{
    return valid_ ? row_distance(lookup_.value(), row_) : -1;
}

} // namespace VortData
