#pragma once

#include "data/query/spatial_rect.h"

#include <cstdint>

namespace VortData {

// A test of map points: check() says whether a point passes; bounds() is a rectangle outside
// which no point passes (empty when none can). Used by one thread, like the query owning it.
class i_filter_spatial
{
public:
    virtual ~i_filter_spatial() = default;
    virtual bool check(std::int32_t x, std::int32_t y) const = 0;
    virtual spatial_rect bounds() const = 0;
};

} // namespace VortData
