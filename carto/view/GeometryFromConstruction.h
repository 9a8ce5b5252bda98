#pragma once

#include "carto/geometry/Geometry.h"

namespace tme {
namespace tmrender {
class ISceneConstruction;
}
} // namespace tme

namespace Carto {

// The geometry of everything a map-data construction holds, in 16.16 map units: line strips
// as polylines and fans as polygons (the polygons alone when there are both), icons and texts
// as points, text paths as polylines. Null when nothing converts. Primitives reaching past the
// vertex stream are left out.
GeometryPtr geometry_from_construction(const tme::tmrender::ISceneConstruction& construction);

} // namespace Carto
