#pragma once

#include "carto/geometry/Types.h"
#include "carto/view/MapPosition.h"
#include "carto/view/ScaleToSlope.h"

#include "engine/scene/CView.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {
class CSceneViewPort;
}
} // namespace tme

namespace Carto {

class INavigator;

// Pixel margins kept free when fitting: from the edge at y = 0, at x = width, at y = height and
// at x = 0, in this order.
struct Margins
{
    std::uint32_t top = 0;
    std::uint32_t right = 0;
    std::uint32_t bottom = 0;
    std::uint32_t left = 0;
};

// The geometry of the map view: screen pixels to map points and back, for the view on screen or
// for any position, the camera of a position, and the scale at which points fit the screen.
// Misses never throw: the ground yields (0, 0), a height an empty result. GUI thread only.
class IScreenCoordinates
{
public:
    virtual ~IScreenCoordinates() = default;
    // Current view; an integer pixel stands for its centre.
    virtual Point2d<int> screen_to_map(const Point2d<int>& pixel) const = 0;
    virtual boost::optional<Point3d<int>> screen_to_map_at_height(const Point2d<int>& pixel, std::int32_t height) const = 0;
    // Current view, rounded down.
    virtual Point2d<int> map_to_screen(const Point3d<int>& point) const = 0;
    virtual Point2d<int> screen_to_map(const Point2d<float>& point) const = 0;
    virtual boost::optional<Point3d<int>> screen_to_map_at_height(const Point2d<float>& point, std::int32_t height) const = 0;
    virtual Point2d<float> map_to_screen_f(const Point3d<int>& point) const = 0;
    // For a position; an integer pixel is taken as it stands.
    virtual Point2d<int> screen_to_map(const MapPosition& position, const Point2d<int>& pixel) const = 0;
    virtual boost::optional<Point3d<int>> screen_to_map_at_height(const MapPosition& position, const Point2d<int>& pixel,
                                                                  std::int32_t height) const = 0;
    // For a position, rounded half away from zero.
    virtual Point2d<int> map_to_screen(const MapPosition& position, const Point3d<int>& point) const = 0;
    virtual Point2d<int> screen_to_map(const MapPosition& position, const Point2d<float>& point) const = 0;
    virtual boost::optional<Point3d<int>> screen_to_map_at_height(const MapPosition& position, const Point2d<float>& point,
                                                                  std::int32_t height) const = 0;
    virtual Point2d<float> map_to_screen_f(const MapPosition& position, const Point3d<int>& point) const = 0;
    // The position that shows the anchor under the pixel at that scale and angle; its z is 0.
    virtual MapPosition position_for_anchor(const Point3d<int>& anchor, const Point2d<int>& pixel, float scale,
                                            float angle) const = 0;
    // The scale at which the point lies on the edge of the screen less the margins; never below
    // the navigator's minimum scale (0 without a navigator).
    virtual float scale_to_show_point(const MapPosition& position, const Point3d<int>& point, const Margins& margins) const = 0;
    // The scale at which all eight corners lie inside the screen less the margins.
    virtual float scale_to_show_box(const MapPosition& position, const Box<int>& box, const Margins& margins) const = 0;
};

class ScreenCoordinates : public IScreenCoordinates
{
public:
    // Unattached: usable after attach.
    ScreenCoordinates();
    // A free-standing service that owns its scene viewport and projection. `slope` serves the
    // given projection kind (1 perspective, 0 isometric); an empty one leaves that kind's default.
    ScreenCoordinates(const MapPosition& position, std::int32_t width, std::int32_t height, unsigned projectionKind,
                      float dotsPerInch, float fieldOfView, float mmPerSceneUnit, const ScaleToSlope& slope);
    ~ScreenCoordinates() override;
    ScreenCoordinates(const ScreenCoordinates&) = delete;
    ScreenCoordinates& operator=(const ScreenCoordinates&) = delete;

    // Follows a map's scene viewport and projection; the navigator answers the minimum scale.
    void attach(tme::tmrender::CSceneViewPort* viewport, const tme::tmrender::CViewProjection* projection,
                const INavigator* navigator);
    void set_scene_viewport(tme::tmrender::CSceneViewPort* viewport);
    // The navigator whose minimum scale bounds the fits; none: 0.
    void set_navigator(const INavigator* navigator);

    // Eye, target and up in scene units. Throws boost::bad_function_call for an empty slope
    // function.
    tme::tmrender::CameraPose camera_for(const MapPosition& position) const;
    // Kind 1 the perspective function, any other the isometric one.
    ScaleToSlope scale_to_slope(unsigned projectionKind) const;
    // An empty function installs that kind's default.
    void set_scale_to_slope(unsigned projectionKind, const ScaleToSlope& slope);

    float distance_for_scale(float scale) const;
    float scale_for_distance(float distance) const;

    Point2d<int> screen_to_map(const Point2d<int>& pixel) const override;
    boost::optional<Point3d<int>> screen_to_map_at_height(const Point2d<int>& pixel, std::int32_t height) const override;
    Point2d<int> map_to_screen(const Point3d<int>& point) const override;
    Point2d<int> screen_to_map(const Point2d<float>& point) const override;
    boost::optional<Point3d<int>> screen_to_map_at_height(const Point2d<float>& point, std::int32_t height) const override;
    Point2d<float> map_to_screen_f(const Point3d<int>& point) const override;
    Point2d<int> screen_to_map(const MapPosition& position, const Point2d<int>& pixel) const override;
    boost::optional<Point3d<int>> screen_to_map_at_height(const MapPosition& position, const Point2d<int>& pixel,
                                                          std::int32_t height) const override;
    Point2d<int> map_to_screen(const MapPosition& position, const Point3d<int>& point) const override;
    Point2d<int> screen_to_map(const MapPosition& position, const Point2d<float>& point) const override;
    boost::optional<Point3d<int>> screen_to_map_at_height(const MapPosition& position, const Point2d<float>& point,
                                                          std::int32_t height) const override;
    Point2d<float> map_to_screen_f(const MapPosition& position, const Point3d<int>& point) const override;
    MapPosition position_for_anchor(const Point3d<int>& anchor, const Point2d<int>& pixel, float scale,
                                    float angle) const override;
    float scale_to_show_point(const MapPosition& position, const Point3d<int>& point, const Margins& margins) const override;
    float scale_to_show_box(const MapPosition& position, const Box<int>& box, const Margins& margins) const override;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A map length in pixels: length × dpi ÷ (scale × 2.54), truncated toward zero.
int map_length_to_pixels(int length, float scale, float dotsPerInch);
// The angle brought into (−π, π].
float normalize_angle(float angle);

} // namespace Carto
