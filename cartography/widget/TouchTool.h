#pragma once

#include "carto/input/ToolManager.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>

namespace Carto {
class IViewport;

template <typename T>
struct Shift3d
{
    T dx{};
    T dy{};
    T dz{};
};
} // namespace Carto

namespace Cartography {

// Pans the map with one finger and zooms (or turns, when enabled) with several; a drag released
// while moving glides on. Every applied step is reported as a shift, a rotation and a scale
// ratio. The viewport outlives the tool. GUI thread only.
class TouchTool : public Carto::ITool
{
public:
    using MoveCallback = boost::function<void(const Carto::Shift3d<int>&, float, float)>;

    TouchTool(Carto::IViewport* viewport, const MoveCallback& onMove);
    ~TouchTool() override;

    void on_touch(Carto::TouchEvent& event) override;
    void on_cancel(Carto::CancelEvent& event) override;

    void SetRotationEnabled(bool enabled);
    void SetOnMove(const MoveCallback& onMove);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Cartography
