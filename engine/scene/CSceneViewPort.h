#pragma once

#include "engine/data/Trapezium.h"
#include "engine/scene/CView.h"

namespace tme {
namespace tmrender {

// How a map, a project or a dynamic sublayer sees the scene: the view's footprint on the map
// plane, the scale and the viewer, as the last camera update left them. Held by value by its
// owner; one thread (the map view's).
class CSceneViewPort
{
public:
    // Space unit value (kept in thousandths) and screen resolution in dots per inch (kept in
    // dots per metre).
    CSceneViewPort(float spaceUnit, float dotsPerInch)
        : spaceUnit_(spaceUnit * 0.001f), dotsPerMetre_(dotsPerInch * 39.37008f)
    {
    }

    // The camera update's results: footprint, scale and viewer record (view direction, then eye
    // position).
    void setView(const tmmath::trapezium<tmmath::hardfloat::real32_t>& footprint, float scale,
                 const float* viewer = nullptr)
    {
        trapezium_ = footprint;
        scale_ = scale;
        for (int i = 0; i < 6; ++i)
            viewer_[i] = viewer ? viewer[i] : 0.0f;
    }

    // Takes the camera's view, its footprint carried by `matrix` (4 x 4, column by column; the
    // identity for a map, the project transform for a project). A camera not yet set up leaves
    // the viewport as it was.
    void updateFromCamera(const CView& camera, const float* matrix)
    {
        if (!camera.isSetUp())
            return;
        const auto& from = camera.footprint();
        tmmath::vector2r corners[4];
        for (int i = 0; i < 4; ++i) {
            const float x = from.corners[i].x, y = from.corners[i].y;
            corners[i] = {matrix[0] * x + matrix[4] * y + matrix[12], matrix[1] * x + matrix[5] * y + matrix[13]};
        }
        setView(tmmath::make_trapezium(corners[0], corners[1], corners[2], corners[3]), camera.scale());
    }

    tmmath::trapezium<tmmath::hardfloat::real32_t> viewTrapezium() const { return trapezium_; }
    const tmmath::trapezium<tmmath::hardfloat::real32_t>& storedTrapezium() const { return trapezium_; }
    float currentScale() const { return scale_; }
    const float* viewerRecord() const { return viewer_; }
    void setLiteRenderingFlag(bool lite) { lite_ = lite; }
    bool liteRenderingFlag() const { return lite_; }
    float spaceUnit() const { return spaceUnit_; }
    float dotsPerMetre() const { return dotsPerMetre_; }

private:
    float spaceUnit_;
    float dotsPerMetre_;
    tmmath::trapezium<tmmath::hardfloat::real32_t> trapezium_{};
    float scale_ = 0.0f;
    float viewer_[6] = {0, 0, 0, 0, 0, 0};
    bool lite_ = false;
};

} // namespace tmrender
} // namespace tme
