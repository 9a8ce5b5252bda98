#include "carto/input/Events.h"

#include "carto/view/MonotonicClock.h"

namespace Carto {

IEvent::~IEvent() = default;

IEventProcessor::~IEventProcessor() = default;

IInputEvent::IInputEvent(std::int32_t modifiers, std::uint64_t timestamp)
    : modifiers_(modifiers), timestamp_(timestamp != 0 ? timestamp : std::uint64_t(monotonic_milliseconds()))
{
}

std::int32_t TouchEvent::states() const
{
    std::int32_t states = 0;
    for (const TouchPoint& point : points_)
        states |= point.state;
    return states;
}

} // namespace Carto
