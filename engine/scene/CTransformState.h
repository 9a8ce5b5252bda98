#pragma once

#include "engine/io/tmMath.h"

#include <vector>

namespace tme {
namespace tmrender {

// The GL renderer's transformations: the viewport and dot density a state is made for, the
// fixed projections derived from them (pixels, centimetres, device coordinates), projection, view
// and model matrices with one push-down stack each, and their combination by transform mode
// (low three bits: 0 world, 1 world about a pivot, 2 pixels, 3 centimetres, 4 device
// coordinates; 5 to 7 act as 0). Pops on an empty stack do nothing. A value object.
class CTransformState
{
public:
    // Viewport (0, 0, 100, 100) at 96 dots per inch, projection kind 2, identity matrices.
    explicit CTransformState(int mode = 0);
    // `viewport` is (x0, y0, x1, y1) in pixels; a null or zero density gives a zero centimetre scale.
    CTransformState(int mode, const float viewport[4], const float* dotsPerInch, const tmmath::matrix4r& projection,
                    int projectionKind, const tmmath::matrix4r& view, const tmmath::matrix4r& model);
    // `other`'s values and matrices in another mode, with empty stacks.
    CTransformState(int mode, const CTransformState& other);

    void reset(int projectionKind, const tmmath::matrix4r& projection, const tmmath::matrix4r& view,
               const tmmath::matrix4r& model);
    void setProjection(const tmmath::matrix4r& m, int projectionKind, bool push);
    void popProjection();
    void setView(const tmmath::matrix4r& m, bool push);
    void popView();
    void setModel(const tmmath::matrix4r& m, bool push);
    // model = model × m: m applies to the points first.
    void multiplyModel(const tmmath::matrix4r& m, bool push);
    void popModel();
    void update();

    int getMode() const { return mode_; }
    int getProjectionKind() const { return projectionKind_; }
    const tmmath::matrix4r& getProjection() const { return projection_; }
    const tmmath::matrix4r& getView() const { return view_; }
    const tmmath::matrix4r& getModel() const { return model_; }
    const tmmath::matrix4r& getViewProjection() const { return viewProjection_; }
    const tmmath::matrix4r& getModelViewProjection() const { return modelViewProjection_; }
    // (halfWidth, centreX, halfHeight, centreY) of the viewport's corners rounded down.
    const float* getScreenTransform() const { return screenTransform_; }
    const tmmath::matrix4r& getPixelProjection() const { return pixelProjection_; }
    const tmmath::matrix4r& getCentimetreProjection() const { return centimetreProjection_; }

    // The orthographic projection of [l, r] × [b, t]; z passes unchanged; a zero extent gives 0.
    static tmmath::matrix4r ortho(float l, float r, float b, float t);

private:
    void setViewport(const float viewport[4], float dotsPerInch);
    tmmath::matrix4r pivotModel() const;

    int mode_ = 0;
    int projectionKind_ = 2;
    float dotsPerInch_ = 96.0f;
    float viewport_[4] = {0, 0, 100, 100};
    float screenTransform_[4] = {50, 50, 50, 50};
    tmmath::matrix4r pixelProjection_ = tmmath::IdentityMatrix;
    tmmath::matrix4r centimetreProjection_ = tmmath::IdentityMatrix;
    tmmath::matrix4r deviceProjection_ = tmmath::IdentityMatrix;
    tmmath::matrix4r projection_ = tmmath::IdentityMatrix;
    tmmath::matrix4r view_ = tmmath::IdentityMatrix;
    tmmath::matrix4r model_ = tmmath::IdentityMatrix;
    tmmath::matrix4r viewProjection_ = tmmath::IdentityMatrix;
    tmmath::matrix4r modelViewProjection_ = tmmath::IdentityMatrix;
    std::vector<int> projectionKindStack_;
    std::vector<tmmath::matrix4r> projectionStack_;
    std::vector<tmmath::matrix4r> viewStack_;
    std::vector<tmmath::matrix4r> modelStack_;
};

} // namespace tmrender
} // namespace tme
