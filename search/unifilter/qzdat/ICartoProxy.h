#pragma once

#include "carto/geometry/Types.h"

#include <boost/optional.hpp>

namespace UniFilter {

// The point of a map object as the loaded city map has it: the object numbered `object` (from 1)
// of the static layer named by row `layer_row` of the map-layer table. No point when the row,
// its layer, the object or its geometry is missing. Calls on one proxy must not overlap.
class ICartoProxy
{
public:
    virtual ~ICartoProxy() = default;
    virtual boost::optional<Carto::Point2d<int>> GetObjectPoint(unsigned int layer_row, unsigned int object) = 0;
};

} // namespace UniFilter
