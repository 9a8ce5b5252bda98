#pragma once

namespace Carto {
class IViewport;
}

namespace Cartography {

// The flat view never tilts.
float ScaleToSlopeFunctionIsometric(float scale);
// The perspective view tilts up to 0.75 × 2π/7 at scale 4000, level from scale 16000 and at 0.
float ScaleToSlopeFunctionPespective(float scale);

// Installs the map widget's tilt functions in a viewport's navigator.
class ScaleToSlopeManager
{
public:
    virtual ~ScaleToSlopeManager() = default;
    void Install(Carto::IViewport* viewport);
};

} // namespace Cartography
