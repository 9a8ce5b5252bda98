#pragma once

#include "engine/data/LoadingTypes.h"
#include "engine/data/SublayerRTree.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <utility>

namespace tme {
namespace tmrender {

using ViewCentre = std::pair<std::int32_t, std::int32_t>;

// The centre of the view's bounding box, rounded half away from zero (saturating).
ViewCentre view_centre(const ViewTrapezium& view);

// The rectangles of one scene's item: the view's bounding box and 3.6 times it about its centre,
// rounded half away from zero. In loading mode with a known previous centre both stretch towards
// the view's displacement since then. Values saturate at the 32-bit limits; a NaN gives 0.
void fill_item_rects(const ViewTrapezium& view, bool loadingMode, const boost::optional<ViewCentre>& previousCentre,
                     LoadingParamItem& item);

} // namespace tmrender
} // namespace tme
