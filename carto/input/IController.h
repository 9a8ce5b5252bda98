#pragma once

#include "carto/view/MapPosition.h"

#include <boost/noncopyable.hpp>

#include <cstdint>

namespace Carto {

// One camera motion as a function of the milliseconds since its start.
class IController : private boost::noncopyable
{
public:
    virtual ~IController() = default;
    // The position at `t` ms, for t from 0 up to the duration; a pure function.
    virtual MapPosition position_at(std::uint32_t t) const = 0;
    virtual std::uint32_t duration() const = 0;
    // True while the view counts as moving during the motion.
    virtual bool is_animated() const = 0;
};

} // namespace Carto
