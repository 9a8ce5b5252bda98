#include "data/query/filter_spatial_container.h"

#include <algorithm>
#include <stdexcept>

namespace VortData {

filter_spatial_container::filter_spatial_container() : bounds_(spatial_rect::empty()), empty_(spatial_rect::empty())
{
    update_bounds();
}

filter_spatial_container::~filter_spatial_container() = default;

bool filter_spatial_container::check(std::int32_t x, std::int32_t y) const
{
    if (!bounds_.contains(x, y))
        return false;
    for (const boost::shared_ptr<i_filter_spatial>& child : children_) {
        if (!child->check(x, y))
            return false;
    }
    return true;
}

spatial_rect filter_spatial_container::bounds() const
{
    return bounds_;
}

void filter_spatial_container::add(std::unique_ptr<i_filter_spatial>& filter)
{
    if (!filter)
        throw std::invalid_argument("no spatial filter to add");
    children_.reserve(children_.size() + 1);
    children_.push_back(boost::shared_ptr<i_filter_spatial>(filter.release()));
    update_bounds();
}

void filter_spatial_container::update_bounds()
{
    if (children_.empty()) {
        bounds_ = empty_;
        return;
    }
    spatial_rect result = children_.front()->bounds();
    for (auto child = children_.begin() + 1; child != children_.end(); ++child) {
        const spatial_rect next = (*child)->bounds();
        result.x_min = std::max(result.x_min, next.x_min);
        result.x_max = std::min(result.x_max, next.x_max);
        result.y_min = std::max(result.y_min, next.y_min);
        result.y_max = std::min(result.y_max, next.y_max);
        if (result.is_empty()) {
            bounds_ = empty_;
            return;
        }
    }
    bounds_ = result;
}

} // namespace VortData
