#pragma once

#include "data/query/i_filter_spatial.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace VortData {

// All of several spatial filters at once: a point passes when it lies in the intersection of
// the children's bounds and every child, asked in the order of addition, lets it pass. With no
// children the bounds are empty and nothing passes. Owns its children; one thread at a time.
class filter_spatial_container : public i_filter_spatial, private boost::noncopyable
{
public:
    filter_spatial_container();
    ~filter_spatial_container() override;

    bool check(std::int32_t x, std::int32_t y) const override;
    spatial_rect bounds() const override;
    // Takes the filter over, leaving `filter` empty. Throws std::invalid_argument when it holds
    // none; the container is then unchanged.
    virtual void add(std::unique_ptr<i_filter_spatial>& filter);

private:
    void update_bounds();

    std::vector<boost::shared_ptr<i_filter_spatial>> children_;
    spatial_rect bounds_;
    const spatial_rect empty_;
};

} // namespace VortData
