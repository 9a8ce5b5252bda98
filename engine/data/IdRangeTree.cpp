#include "engine/data/IdRangeTree.h"

#include <algorithm>

namespace tme {
namespace tmrender {

IdRangeTree::IdRangeTree(const std::vector<IdRangeTree>& children) : first_(0), last_(0), children_(children)
{
    childLasts_.reserve(children_.size());
    for (const IdRangeTree& child : children_)
        childLasts_.push_back(child.last());
}

bool IdRangeTree::contains(std::uint32_t value) const
{
    if (children_.empty())
        return first_ <= value && value < last_;
    const auto it = std::upper_bound(childLasts_.begin(), childLasts_.end(), value);
    if (it == childLasts_.end())
        return false;
    return children_[static_cast<std::size_t>(it - childLasts_.begin())].contains(value);
}

} // namespace tmrender
} // namespace tme
