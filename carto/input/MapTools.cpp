#include "carto/input/MapTools.h"

#include "carto/input/Controllers.h"
#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"
#include "carto/view/Rounding.h"

#include <cmath>

namespace Carto {

namespace {

bool free_to_act(IViewport& viewport, const IEvent& event)
{
    return !event.accepted() && !viewport.tool_manager().active_tool();
}

} // namespace

IdentifyTool::IdentifyTool(IViewport& viewport, const boost::shared_ptr<AbstractIdentifyProcessor>& processor,
                           const Callback& callback, float radius)
    : viewport_(viewport), processor_(processor), callback_(callback), radius_(radius)
{
}

void IdentifyTool::on_tap(TapEvent& event)
{
    if (event.touch_count() != 1 || event.tap_count() != 1 || !free_to_act(viewport_, event))
        return;
    event.accept();
    viewport_.identify(*processor_, event.position(), radius_);
    callback_(event.position(), processor_->results());
}

LongTouchTool::LongTouchTool(IViewport& viewport, const Callback& callback) : viewport_(viewport), callback_(callback) {}

void LongTouchTool::on_long_touch(LongTouchEvent& event)
{
    if (!free_to_act(viewport_, event))
        return;
    event.accept();
    lastPosition_ = event.position();
    callback_(event.position(), event.stage());
}

void LongTouchTool::on_cancel(CancelEvent& event)
{
    event.accept();
    callback_(lastPosition_, LongTouchStage::Cancelled);
}

TapTool::TapTool(IViewport& viewport, const Callback& callback, std::uint32_t minTouches, std::uint32_t maxTouches,
                 std::uint32_t minTaps, std::uint32_t maxTaps)
    : viewport_(viewport),
      callback_(callback),
      minTouches_(minTouches),
      minTaps_(minTaps),
      maxTouches_(maxTouches),
      maxTaps_(maxTaps)
{
}

void TapTool::on_tap(TapEvent& event)
{
    const std::uint32_t touches = std::uint32_t(event.touch_count());
    const std::uint32_t taps = std::uint32_t(event.tap_count());
    if (touches < minTouches_ || touches > maxTouches_ || taps < minTaps_ || taps > maxTaps_)
        return;
    if (!free_to_act(viewport_, event) || !callback_)
        return;
    if (callback_(event.position()))
        event.accept();
}

MouseWheelZoomTool::MouseWheelZoomTool(IViewport& viewport, const boost::function<void()>& callback, bool inverted,
                                       float zoomStep, float zoomDuration)
    : viewport_(viewport), zoomStep_(zoomStep), zoomDuration_(zoomDuration), inverted_(inverted), callback_(callback)
{
}

void MouseWheelZoomTool::on_mouse_wheel(MouseWheelEvent& event)
{
    if (event.buttons() != 0 || !free_to_act(viewport_, event))
        return;
    event.accept();
    if (event.delta() == 0)
        return;
    const std::int32_t d = inverted_ ? -event.delta() : event.delta();
    const float factor = d > 0 ? 1.0f / zoomStep_ : zoomStep_;
    INavigator& navigator = viewport_.navigator();
    navigator.animate();
    MapPosition p = navigator.position();
    const float unclipped = factor * p.scale;
    float target = unclipped;
    if (const auto clipper = navigator.position_clipper())
        target = clipper->clip_scale(unclipped);
    if (target != p.scale) {
        double duration = double(zoomDuration_) * 1000.0;
        if (target != unclipped) {
            const double wanted = std::log10(double(p.scale)) - std::log10(double(unclipped));
            // A step of factor 1 travels nothing: no share of it to take.
            if (wanted != 0.0)
                duration *= (std::log10(double(p.scale)) - std::log10(double(target))) / wanted;
        }
        const std::uint32_t milliseconds = truncate_to_unsigned(duration);
        if (milliseconds == 0) {
            p.scale = target;
            navigator.set_position(p, false);
        } else {
            navigator.start(create_zoom_controller(p, viewport_.screen_coordinates(), event.position(), target,
                                                   milliseconds, true));
        }
    }
    if (callback_)
        callback_();
}

} // namespace Carto
