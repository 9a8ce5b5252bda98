#pragma once

#include "carto/geometry/Types.h"
#include "carto/view/MapPosition.h"
#include "carto/view/ScaleToSlope.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tme {
namespace tmrender {
struct CameraPose;
}
} // namespace tme

namespace Carto {

class INavigator;
class IScreenCoordinates;
class IToolManager;
class AbstractIdentifyProcessor;
class ICarto;
class IViewportPrivate;
class ScreenCoordinates;

// One view of the map, as the navigator, the camera services and the tools see it.
class IViewport
{
public:
    virtual ~IViewport() = default;
    // The bounds of all loaded map data (fixed-point map units).
    virtual const Box<int>& map_bounds() const = 0;
    virtual float dpi() const = 0;
    virtual const Size<unsigned int>& size() const = 0;
    // 0 isometric, 1 perspective.
    virtual int projection_kind() const = 0;
    // 0 still, 1 moving.
    virtual void set_motion_state(int state) = 0;
    virtual IViewportPrivate* impl() = 0;
    virtual IToolManager& tool_manager() = 0;
    virtual INavigator& navigator() = 0;
    virtual IScreenCoordinates& screen_coordinates() = 0;
    // A free-standing converter for another position, size, projection kind or density.
    virtual boost::shared_ptr<ScreenCoordinates> create_screen_coordinates(const MapPosition& position,
                                                                           const Size<unsigned int>& size,
                                                                           int projectionKind, float dpi,
                                                                           const ScaleToSlope& slope) = 0;
    // The facade of the map shown; empty for a viewport without one.
    virtual boost::shared_ptr<ICarto> carto() const = 0;
    // Prepares the processor for the pixel and the radius (millimetres of screen) and walks the
    // scene with it; the processor then holds the results.
    virtual void identify(AbstractIdentifyProcessor& processor, const Point2d<int>& pixel, float radius) = 0;
    // The text the map's style gives to an engine sublayer (by its index in the map data); empty
    // when it gives none, as the styles read today never do.
    virtual boost::shared_ptr<std::wstring> sublayer_text(unsigned sublayer) const
    {
        (void)sublayer;
        return {};
    }
};

class IViewportPrivate
{
public:
    virtual ~IViewportPrivate() = default;
    // Places the map scene's camera and ends its update with the engine's projection kind
    // (0 perspective, 1 parallel).
    virtual void place_camera(const tme::tmrender::CameraPose& camera, int engineProjectionKind) = 0;
};

} // namespace Carto
