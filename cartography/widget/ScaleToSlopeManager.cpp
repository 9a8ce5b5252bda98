#include "cartography/widget/ScaleToSlopeManager.h"

#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"

namespace Cartography {

namespace {

constexpr float kMaxSlope = 0.8975979f; // 2π/7

} // namespace

float ScaleToSlopeFunctionIsometric(float)
{
    return 0.0f;
}

float ScaleToSlopeFunctionPespective(float scale)
{
    if (scale > 16000.0f || scale < 0.0f)
        return 0.0f;
    if (scale >= 4000.0f)
        return kMaxSlope + (scale / 16000.0f) * (0.0f - kMaxSlope);
    return 0.0f + ScaleToSlopeFunctionPespective(4000.0f) * (scale / 4000.0f);
}

void ScaleToSlopeManager::Install(Carto::IViewport* viewport)
{
    Carto::INavigator& navigator = viewport->navigator();
    navigator.set_scale_to_slope(0, &ScaleToSlopeFunctionIsometric);
    navigator.set_scale_to_slope(1, &ScaleToSlopeFunctionPespective);
}

} // namespace Cartography
