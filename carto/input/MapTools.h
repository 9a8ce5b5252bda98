#pragma once

#include "carto/input/Identification.h"
#include "carto/input/ToolManager.h"

#include <boost/function.hpp>

#include <cstdint>
#include <vector>

namespace Carto {

class IViewport;

// The tools act only while the viewport's tool manager marks no active tool and the event is not
// yet accepted. Each keeps a reference to a viewport that outlives it.

// Identifies what lies under a single one-finger tap, within the radius (millimetres of screen),
// and reports the tap point with the objects found, also when none are. An empty callback throws
// boost::bad_function_call after accepting.
class IdentifyTool : public ITool
{
public:
    using Callback = boost::function<void(const Point2d<int>&, const std::vector<IdentifiedObject>&)>;
    IdentifyTool(IViewport& viewport, const boost::shared_ptr<AbstractIdentifyProcessor>& processor,
                 const Callback& callback, float radius);
    void on_tap(TapEvent& event) override;

private:
    IViewport& viewport_;
    boost::shared_ptr<AbstractIdentifyProcessor> processor_;
    Callback callback_;
    float radius_;
};

// Reports long touches; accepts every cancel event and reports it as Cancelled at the last
// long-touch position. An empty callback throws boost::bad_function_call after accepting.
class LongTouchTool : public ITool
{
public:
    using Callback = boost::function<void(const Point2d<int>&, LongTouchStage)>;
    LongTouchTool(IViewport& viewport, const Callback& callback);
    void on_long_touch(LongTouchEvent& event) override;
    void on_cancel(CancelEvent& event) override;

private:
    IViewport& viewport_;
    Callback callback_;
    Point2d<int> lastPosition_{0, 0};
};

// Reports taps within a range of finger and tap counts; a callback answering false leaves the
// tap to the tools after it.
class TapTool : public ITool
{
public:
    using Callback = boost::function<bool(const Point2d<int>&)>;
    TapTool(IViewport& viewport, const Callback& callback, std::uint32_t minTouches, std::uint32_t maxTouches,
            std::uint32_t minTaps, std::uint32_t maxTaps);
    void on_tap(TapEvent& event) override;

private:
    IViewport& viewport_;
    Callback callback_;
    std::uint32_t minTouches_;
    std::uint32_t minTaps_;
    std::uint32_t maxTouches_;
    std::uint32_t maxTaps_;
};

// Zooms by a fixed step per wheel event about the pointer, easing out over the duration
// (seconds); the step is shortened when the position clipper limits the scale.
class MouseWheelZoomTool : public ITool
{
public:
    MouseWheelZoomTool(IViewport& viewport, const boost::function<void()>& callback, bool inverted, float zoomStep,
                       float zoomDuration);
    void on_mouse_wheel(MouseWheelEvent& event) override;

    bool inverted() const { return inverted_; }
    void set_inverted(bool inverted) { inverted_ = inverted; }
    float zoom_step() const { return zoomStep_; }
    void set_zoom_step(float step) { zoomStep_ = step; }

private:
    IViewport& viewport_;
    float zoomStep_;
    float zoomDuration_;
    bool inverted_;
    boost::function<void()> callback_;
};

} // namespace Carto
