#pragma once

#include "carto/view/MapPosition.h"
#include "carto/view/MonotonicClock.h"
#include "carto/view/NavigatorHooks.h"
#include "carto/view/ScaleToSlope.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace Carto {

class IController;
class IViewport;
class ScreenCoordinates;

using PositionListener = boost::function<void(const MapPosition&)>;

// Owns the camera position of a map view: places the camera for it, runs one controller at a
// time sampled by animate, holds a position that takes effect at the next animate, clips
// positions and tells listeners. GUI thread only. Empty callbacks throw
// boost::bad_function_call where they are called, after the state has changed.
class INavigator
{
public:
    virtual ~INavigator() = default;
    // The pending position, else the current one.
    virtual MapPosition position() const = 0;
    // Stops the motion; deferred: pending until the next animate; else applied now. Then asks
    // for a repaint.
    virtual void set_position(const MapPosition& position, bool deferred) = 0;
    virtual void start(const boost::shared_ptr<IController>& controller) = 0;
    virtual void stop() = 0;
    // Samples the motion (or takes the pending position); true while the motion goes on.
    virtual bool animate() = 0;
    virtual ScaleToSlope scale_to_slope(unsigned projectionKind) const = 0;
    virtual void set_scale_to_slope(unsigned projectionKind, const ScaleToSlope& slope) = 0;
    // The scale at which the whole map fits the screen; never below min_scale.
    virtual float max_scale() = 0;
    virtual float min_scale() const = 0;
    virtual unsigned add_position_listener(const PositionListener& listener) = 0;
    virtual void remove_position_listener(unsigned id) = 0;
    virtual boost::shared_ptr<IMapPositionClipper> position_clipper() const = 0;
    // A new clipper clips the current position at once.
    virtual void set_position_clipper(const boost::shared_ptr<IMapPositionClipper>& clipper) = 0;
    virtual void add_event_processor(const boost::shared_ptr<INavigatorEventProcessor>& processor) = 0;
    virtual void remove_event_processor(const boost::shared_ptr<INavigatorEventProcessor>& processor) = 0;
};

class Navigator : public INavigator
{
public:
    // `viewport` and `coordinates` are not owned and outlive the navigator.
    Navigator(IViewport* viewport, ScreenCoordinates* coordinates, unsigned projectionKind, float minScale,
              const boost::function<void()>& update, const MonotonicClock& clock = monotonic_milliseconds);
    ~Navigator() override;
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    MapPosition position() const override;
    void set_position(const MapPosition& position, bool deferred) override;
    void start(const boost::shared_ptr<IController>& controller) override;
    void stop() override;
    bool animate() override;
    ScaleToSlope scale_to_slope(unsigned projectionKind) const override;
    void set_scale_to_slope(unsigned projectionKind, const ScaleToSlope& slope) override;
    float max_scale() override;
    float min_scale() const override;
    unsigned add_position_listener(const PositionListener& listener) override;
    void remove_position_listener(unsigned id) override;
    boost::shared_ptr<IMapPositionClipper> position_clipper() const override;
    void set_position_clipper(const boost::shared_ptr<IMapPositionClipper>& clipper) override;
    void add_event_processor(const boost::shared_ptr<INavigatorEventProcessor>& processor) override;
    void remove_event_processor(const boost::shared_ptr<INavigatorEventProcessor>& processor) override;

    // Takes effect at the next camera placement.
    void set_projection_kind(unsigned kind);
    // The current position at max_scale, applied.
    void fit_whole_map();
    // The motion that runs; empty when none does.
    boost::shared_ptr<IController> running_controller() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Carto
