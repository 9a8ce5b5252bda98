#include "cartography/objects/ShowOnMapPresets.h"

#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"
#include "ui/framework/SimpleButton.h"

#include <algorithm>

namespace Cartography {

ViewScales ScalesOfViewport(Carto::IViewport& viewport)
{
    Carto::INavigator& navigator = viewport.navigator();
    ViewScales scales;
    scales.minScale = navigator.min_scale();
    scales.maxScale = navigator.max_scale();
    return scales;
}

float GetMinScale(const ViewScales& scales)
{
    return scales.minScale;
}

float GetMaxScale(const ViewScales& scales)
{
    return scales.maxScale;
}

float GetObjectScale(const ViewScales& scales)
{
    // A NaN is not above 0.
    return scales.objectScale && *scales.objectScale > 0.0f ? *scales.objectScale : 4000.0f;
}

float GetCloserObjectScale(const ViewScales& scales)
{
    return static_cast<float>(double(GetObjectScale(scales)) * 0.95);
}

float GetFartherObjectScale(const ViewScales& scales)
{
    return static_cast<float>(double(GetObjectScale(scales)) * 1.05);
}

float GetDoubleObjectScale(const ViewScales& scales)
{
    return GetObjectScale(scales) * 2.0f;
}

float GetPointScale(const ViewScales& scales)
{
    const float point = scales.minScale * 1.5f;
    return point > 3000.0f ? point : 3000.0f;
}

float GetWideObjectScale(const ViewScales& scales)
{
    return scales.maxScale + (GetObjectScale(scales) - scales.maxScale) * 0.65f;
}

float GetNearObjectScale(const ViewScales& scales)
{
    return scales.minScale + (GetObjectScale(scales) - scales.minScale) * 0.9f;
}

float GetDetailScale(const ViewScales& scales)
{
    return scales.minScale < 2420.0f ? 2420.0f : scales.minScale;
}

float TargetScaleOfShowOnMapKind(int kind, const ViewScales& scales, float fittedScale)
{
    switch (kind) {
    case 1:
        return fittedScale;
    case 2:
        return fittedScale * 1.3f;
    case 3:
        return GetCloserObjectScale(scales);
    case 4:
        return GetFartherObjectScale(scales);
    case 5:
        return GetDoubleObjectScale(scales);
    case 6:
        return GetWideObjectScale(scales);
    case 7:
        return GetNearObjectScale(scales);
    case 8:
        return GetDetailScale(scales);
    default:
        return GetMinScale(scales);
    }
}

bool IsFilteredOut(const PointMenuFilter& filter, const boost::shared_ptr<System::ISimpleButton>& button)
{
    if (!button->IsAvailable())
        return true;
    if (filter.pointValid)
        return false;
    return std::any_of(filter.validPointButtons.begin(), filter.validPointButtons.end(),
                       [&button](const boost::shared_ptr<System::ISimpleButton>& b) { return b.get() == button.get(); });
}

} // namespace Cartography
