#pragma once

// A real view for data tests: a perspective camera straight above a map rectangle, so that the
// viewports of maps, cities and dynamic sublayers see that rectangle at a chosen scale.
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"

#include <algorithm>
#include <cmath>

namespace top_down_view {

using tme::tmrender::CView;
using tme::tmrender::ICoordSystem;
using tme::tmrender::ISurfacePresenter;

// A view that draws nowhere; with `withDepth` its software frame has a depth buffer, as the
// map view's has.
struct TestView : CView
{
    explicit TestView(bool withDepth = false) : CView(nullptr, nullptr, static_cast<ISurfacePresenter*>(nullptr), withDepth)
    {
        setRenderEnabled(false);
    }
};

// Puts `view` straight above the middle of the map rectangle x0..x1, y0..y1 (centimetres, as a
// viewport of `unitMillimetres` scene units reports it in getVisibleAreaInCentimetres) so that it
// sees that rectangle at `scale` (map length per screen length); the screen density is tuned
// until such a viewport reports exactly `scale`, so that tests can sit on a scale threshold. The view's components
// hear one camera change of `kind` (non-zero asks for synchronous loading); a view placed for
// the first time is initialised, which they hear as a change of kind 0 before it. The screen's
// longer side has `longestSidePixels` dots.
inline void look_down_on(CView& view, float x0, float y0, float x1, float y1, float scale, int kind = 0,
                         ICoordSystem* coordSystem = nullptr, float unitMillimetres = 655360.0f,
                         int longestSidePixels = 100)
{
    const float fieldOfView = 30.0f;
    const float width = x1 - x0, height = y1 - y0, longest = std::max(width, height);
    // The screen has the rectangle's shape; its density sets the scale.
    const float pixels = float(longestSidePixels);
    const tmmath::vector2i size{std::max(1, int(std::lround(pixels * width / longest))),
                                std::max(1, int(std::lround(pixels * height / longest)))};
    const float centimetresPerUnit = unitMillimetres / 10.0f;
    const float halfHeightUnits = height * 0.5f / centimetresPerUnit;
    const float z = halfHeightUnits / std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const tmmath::vector3r target{(x0 + x1) * 0.5f / centimetresPerUnit, (y0 + y1) * 0.5f / centimetresPerUnit, 0.0f};
    const tmmath::vector3r eye{target.x, target.y, z};
    const tmmath::vector3r up{0.0f, 1.0f, 0.0f};
    const float halfHeightMetres = height * 0.5f / 100.0f;
    float dotsPerInch = scale * (size.y * 0.5f) / (halfHeightMetres * 39.37008f);
    {
        TestView scratch;
        scratch.initialise(size, dotsPerInch, fieldOfView, 0, eye, target, up, coordSystem, false);
        for (int step = 0; step < 256; ++step) {
            tme::tmrender::CSceneViewPort probe(unitMillimetres, dotsPerInch);
            probe.updateFromCamera(scratch, tmmath::IdentityMatrix);
            const float seen = probe.getScale();
            if (seen == scale)
                break;
            dotsPerInch = std::nextafter(dotsPerInch, seen < scale ? HUGE_VALF : 0.0f);
            scratch.setDotsPerInch(dotsPerInch);
        }
    }
    if (!view.isInitialised()) {
        view.initialise(size, dotsPerInch, fieldOfView, 0, eye, target, up, coordSystem, false);
        if (kind != 0)
            view.resumeNotifications(kind);
        return;
    }
    view.suspendNotifications();
    view.setViewportSize(size);
    view.setDotsPerInch(dotsPerInch);
    view.setFieldOfView(fieldOfView);
    view.setProjectionKind(0);
    view.setCamera(eye, target, up);
    view.resumeNotifications(kind);
}

} // namespace top_down_view
