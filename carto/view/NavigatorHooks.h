#pragma once

#include "carto/view/MapPosition.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Carto {

class IController;

// Hears the navigator's motions; every hook does nothing by default.
class INavigatorEventProcessor
{
public:
    virtual ~INavigatorEventProcessor() = default;
    virtual void on_motion_started(const boost::shared_ptr<IController>&) {}
    virtual void on_motion_paused() {}
    virtual void on_motion_stopped() {}
    virtual void on_motion_step(std::uint32_t) {}
};

// Keeps camera positions inside what the view allows.
class IMapPositionClipper
{
public:
    virtual ~IMapPositionClipper() = default;
    virtual float clip_scale(float scale) const = 0;
    virtual MapPosition clip(const MapPosition& position) const = 0;
};

} // namespace Carto
