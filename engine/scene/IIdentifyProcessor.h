#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// The processor of one identify pass, as the scene graph's hit tests see it. The map view engine
// implements it.
class IIdentifyProcessor
{
public:
    virtual ~IIdentifyProcessor() = default;
    // The current scale of the viewport the pass runs in.
    virtual float currentScale() const = 0;
    // Reports a hit on an identified object; false when the pass wants no more hits.
    virtual bool reportHit(std::uint32_t objectId, std::uint32_t sublayer) = 0;
};

} // namespace tmrender
} // namespace tme
