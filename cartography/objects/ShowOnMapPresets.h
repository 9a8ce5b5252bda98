#pragma once

#include "carto/view/MapPosition.h"

#include <QTime>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <list>

namespace Carto {
class IViewport;
}
namespace System {
class ISimpleButton;
}

namespace Cartography {

// The three scales of a view that the zoom presets read: the closest and farthest scales its
// navigator allows and its preferred scale for showing one object (absent when it has none).
// Scales are denominators: larger shows more of the map.
struct ViewScales
{
    float minScale = 0.0f;
    float maxScale = 0.0f;
    boost::optional<float> objectScale;
};

// The viewport's scales, asked afresh; the view engine states no preferred object scale, so the
// presets fall back to their default for it.
ViewScales ScalesOfViewport(Carto::IViewport& viewport);

// The zoom presets; none clamps its result to the navigator's range.
float GetMinScale(const ViewScales& scales);
float GetMaxScale(const ViewScales& scales);
// The preferred object scale when it is above 0, else 4000.
float GetObjectScale(const ViewScales& scales);
float GetCloserObjectScale(const ViewScales& scales);
float GetFartherObjectScale(const ViewScales& scales);
float GetDoubleObjectScale(const ViewScales& scales);
// 1.5 times the minimum scale, at least 3000.
float GetPointScale(const ViewScales& scales);
// 35% of the way from the object scale toward the maximum scale.
float GetWideObjectScale(const ViewScales& scales);
// 10% of the way from the object scale toward the minimum scale.
float GetNearObjectScale(const ViewScales& scales);
// The minimum scale, at least 2420.
float GetDetailScale(const ViewScales& scales);

// The scale a flight to map objects ends at for a show-on-map kind (1 to 9); `fittedScale` is the
// scale at which the objects' extent fits the view (kinds 1 and 2). Other kinds give the minimum
// scale.
float TargetScaleOfShowOnMapKind(int kind, const ViewScales& scales, float fittedScale);

// Speeds up repeated steps of the map's pan and rotate buttons. GUI thread.
struct StepAccelerator
{
    StepAccelerator(float maxFactor, float rampTime, float decayTime, float pauseTime)
        : maxFactor(maxFactor), rampTime(rampTime), decayTime(decayTime), pauseTime(pauseTime)
    {
    }

    QTime lastStep;   // null before the first step
    QTime rampStart;  // null before the first run of steps
    float factor = 1.0f;
    float maxFactor;
    float rampTime;   // milliseconds from factor 1 to maxFactor
    float decayTime;  // milliseconds of pause that take the factor down by maxFactor - 1
    float pauseTime;  // a longer gap between steps is a pause
};

// What the map screen hands a new map widget.
struct MapViewSetup
{
    MapViewSetup(std::int32_t trafficStyle, std::int32_t projection, const boost::optional<Carto::MapPosition>& position)
        : trafficStyle(trafficStyle), projection(projection), initialPosition(position)
    {
    }

    std::int32_t trafficStyle;  // 1: the traffic variant of the map style
    std::int32_t projection;
    boost::optional<Carto::MapPosition> initialPosition;
};

// How the long-touch point menu is filtered: whether the pressed point is a valid map point, and
// the buttons that need one.
struct PointMenuFilter
{
    bool pointValid = false;
    std::list<boost::shared_ptr<System::ISimpleButton>> validPointButtons;
};

// True when the menu drops the button: it is not available, or it needs a valid point and the
// point is not one.
bool IsFilteredOut(const PointMenuFilter& filter, const boost::shared_ptr<System::ISimpleButton>& button);

} // namespace Cartography
