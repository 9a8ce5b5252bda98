#include "cartography/widget/E3DToolsManager.h"

#include "carto/input/Identification.h"
#include "carto/input/MapTools.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Viewport.h"

#include <boost/make_shared.hpp>

namespace Cartography {

namespace {

// Millimetres of screen around a tap in which objects count as hit.
const float identifyRadius = 2.5f;

QList<IdentifiedE3DObject> ToIdentified(const std::vector<Carto::IdentifiedObject>& found)
{
    QList<IdentifiedE3DObject> result;
    for (const Carto::IdentifiedObject& hit : found) {
        if (!hit.object || !hit.object->layer())
            continue;
        result.append({{hit.object->layer()->id(), hit.object->id()}, hit.point});
    }
    return result;
}

} // namespace

E3DToolsManager::E3DToolsManager() = default;

E3DToolsManager::~E3DToolsManager()
{
    Detach();
}

void E3DToolsManager::Attach(Carto::Viewport* viewport, const Callbacks& callbacks)
{
    Detach();
    if (!viewport)
        return;
    viewport_ = viewport;
    auto touch = boost::make_shared<TouchTool>(viewport, callbacks.interaction);
    const auto identify = callbacks.identify;
    auto identifyTool = boost::make_shared<Carto::IdentifyTool>(
        *viewport, boost::make_shared<Carto::MobileIdentifyProcessor>(),
        [identify](const Carto::Point2d<int>& point, const std::vector<Carto::IdentifiedObject>& found) {
            if (identify)
                identify(point, ToIdentified(found));
        },
        identifyRadius);
    const auto longTouch = callbacks.longTouch;
    auto longTouchTool = boost::make_shared<Carto::LongTouchTool>(
        *viewport, [longTouch](const Carto::Point2d<int>& point, Carto::LongTouchStage stage) {
            if (longTouch)
                longTouch(point, stage);
        });
    const auto zoomIn = callbacks.zoomInAt;
    const auto zoomOut = callbacks.zoomOutAt;
    auto doubleTap = boost::make_shared<Carto::TapTool>(
        *viewport, [zoomIn](const Carto::Point2d<int>& p) { return zoomIn && zoomIn(p); }, 1, 1, 2, 2);
    auto twoFingerTap = boost::make_shared<Carto::TapTool>(
        *viewport, [zoomOut](const Carto::Point2d<int>& p) { return zoomOut && zoomOut(p); }, 2, 2, 1, 1);
    const auto moved = callbacks.mapMoved;
    auto wheel = boost::make_shared<Carto::MouseWheelZoomTool>(
        *viewport,
        [moved] {
            if (moved)
                moved();
        },
        false, 2.0f, 0.3f);
    tools_ = {wheel, twoFingerTap, doubleTap, longTouchTool, identifyTool, touch};
    std::int32_t priority = 100;
    for (const auto& tool : tools_) {
        viewport->tool_manager().add_tool(tool, priority);
        priority += 100;
    }
}

void E3DToolsManager::Detach()
{
    if (viewport_)
        for (const auto& tool : tools_)
            viewport_->tool_manager().remove_tool(tool);
    tools_.clear();
    viewport_ = nullptr;
}

QList<IdentifiedE3DObject> E3DToolsManager::IdentifyObjectsAt(const Carto::Point2d<int>& point) const
{
    if (!viewport_)
        return {};
    Carto::MobileIdentifyProcessor processor;
    viewport_->identify(processor, point, identifyRadius);
    return ToIdentified(processor.results());
}

} // namespace Cartography
