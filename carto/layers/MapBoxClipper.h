#pragma once

#include "carto/view/NavigatorHooks.h"

#include <boost/noncopyable.hpp>

namespace Carto {

class IViewport;

// Keeps the camera inside the map: the point looked at is clamped into the viewport's map box,
// axis by axis, and the scale into the navigator's range (its minimum wins when the range is
// inverted). The viewport must outlive the clipper; map view thread only.
class MapBoxClipper : public IMapPositionClipper, boost::noncopyable
{
public:
    explicit MapBoxClipper(IViewport* viewport) : viewport_(viewport) {}
    float clip_scale(float scale) const override;
    MapPosition clip(const MapPosition& position) const override;

private:
    IViewport* viewport_;
};

} // namespace Carto
