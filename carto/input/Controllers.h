#pragma once

#include "carto/geometry/Types.h"
#include "carto/input/IController.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Carto {

class IScreenCoordinates;

// Inertial slide after a fling: geometric steps of 33 ms, each 5/6 of the one before.
class KinematicMovementController : public IController
{
public:
    // Velocity in map units per millisecond; the dots per inch decide when the slide ends.
    KinematicMovementController(const MapPosition& start, float vx, float vy, float dotsPerInch);
    MapPosition position_at(std::uint32_t t) const override;
    std::uint32_t duration() const override { return duration_; }
    bool is_animated() const override { return true; }

private:
    MapPosition start_;
    float vx_;
    float vy_;
    std::uint32_t duration_;
};

// Milliseconds a fling slides; 0 when no movement is worth starting.
std::uint32_t kinematic_movement_duration(const MapPosition& start, float vx, float vy, float dotsPerInch);

// All five fields interpolated over the given time; the angle turns the short way.
class LinearNavigationController : public IController
{
public:
    LinearNavigationController(const MapPosition& start, const MapPosition& end, std::uint32_t duration);
    MapPosition position_at(std::uint32_t t) const override;
    std::uint32_t duration() const override { return duration_; }
    bool is_animated() const override { return true; }

private:
    MapPosition start_;
    MapPosition end_;
    std::uint32_t duration_;
    float angleStep_;
};

// A flight that zooms out to where both ends fit the screen and back in, panning at an even
// on-screen speed; it computes its own duration (`factor` scales it).
class ParabolicNavigationController : public IController
{
public:
    ParabolicNavigationController(const IScreenCoordinates& coordinates, const Size<unsigned int>& screen,
                                  const MapPosition& start, float factor, const MapPosition& end);
    MapPosition position_at(std::uint32_t t) const override;
    std::uint32_t duration() const override { return duration_; }
    bool is_animated() const override { return true; }

private:
    // The integral of the scale curve from 0 to tau seconds.
    float pan_integral(float tau) const;

    MapPosition start_;
    MapPosition end_;
    std::uint32_t duration_ = 0;
    float logStartScale_ = 0;
    float a_ = 0;
    float b_ = 0;
    float normaliser_ = 0;
    float angleStep_;
};

// A slide along a screen direction at a constant or evenly falling speed (shift lengths per
// second); the endless form runs until stopped.
class MapShiftController : public IController
{
public:
    MapShiftController(const MapPosition& start, const IScreenCoordinates& coordinates, const Size<unsigned int>& screen,
                       float speed, float acceleration, const Point2d<float>& shift, std::uint32_t duration);
    MapShiftController(const MapPosition& start, const IScreenCoordinates& coordinates, const Size<unsigned int>& screen,
                       float speed, const Point2d<float>& shift);
    MapPosition position_at(std::uint32_t t) const override;
    std::uint32_t duration() const override { return duration_; }
    bool is_animated() const override { return true; }

private:
    MapPosition shifted(float tau) const;

    std::uint32_t duration_;
    MapPosition start_;
    MapPosition end_{0, 0, 0, 0.0f, 0.0f};
    float speed_;
    float acceleration_;
    Point3d<int> direction_;
};

boost::shared_ptr<IController> create_map_shift_controller(const MapPosition& start, const IScreenCoordinates& coordinates,
                                                           const Size<unsigned int>& screen, float speed,
                                                           const Point2d<float>& shift, std::uint32_t duration,
                                                           bool decelerate);

// A change of scale about a fixed screen point, in decades of scale per second; the map point
// under the anchor stays under it. The service must outlive the controller.
class ZoomController : public IController
{
public:
    ZoomController(const MapPosition& start, const IScreenCoordinates& coordinates, const Point2d<int>& anchor,
                   float speed, float acceleration, float targetScale);
    MapPosition position_at(std::uint32_t t) const override;
    std::uint32_t duration() const override { return duration_; }
    bool is_animated() const override { return true; }

private:
    MapPosition at_scale(float scale) const;

    const IScreenCoordinates& coordinates_;
    Point2d<int> anchor_;
    Point2d<int> anchorMap_;
    MapPosition start_;
    MapPosition end_;
    float logStart_;
    float logTarget_;
    float speed_;
    float halfAcceleration_;
    bool zoomingIn_;
    std::uint32_t duration_;
};

// A zoom of the given duration; decelerating ones arrive with zero speed. A duration of 0 jumps.
boost::shared_ptr<IController> create_zoom_controller(const MapPosition& start, const IScreenCoordinates& coordinates,
                                                      const Point2d<int>& anchor, float targetScale,
                                                      std::uint32_t duration, bool decelerate);

} // namespace Carto
