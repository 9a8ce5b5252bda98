#pragma once

#include "engine/io/tmMath.h"

#include <utility>
#include <vector>

namespace tme {
namespace tmrender {

// The renderer's transformation state: coordinate mode, projection kind, the viewport
// transform (half width, centre x, half height, centre y in window pixels, y upwards), the
// projection, view and model matrices with a push stack each, and their combined matrix
// projection × view × model, recomputed after every change.
class CMatrixStack
{
public:
    CMatrixStack();
    CMatrixStack(int coordinateMode, float x0, float y0, float x1, float y1, const float* density,
                 const tmmath::matrix4r& projection, int projectionKind, const tmmath::matrix4r& view,
                 const tmmath::matrix4r& model);
    // A copy of `other` in `coordinateMode`, with empty push stacks.
    CMatrixStack(int coordinateMode, const CMatrixStack& other);

    void setProjection(const tmmath::matrix4r& matrix, int kind, bool push);
    void popProjection();
    void setView(const tmmath::matrix4r& matrix, bool push);
    void popView();
    void setModel(const tmmath::matrix4r& matrix, bool push);
    // model := model × matrix (the matrix acts on the vertices first).
    void multiplyModel(const tmmath::matrix4r& matrix, bool push);
    void popModel();

    int coordinateMode = 0;
    int projectionKind = 0;
    float density = 0.0f;
    float viewportTransform[4] = {0, 0, 0, 0};
    tmmath::matrix4r projection;
    tmmath::matrix4r view;
    tmmath::matrix4r model;
    tmmath::matrix4r combined;

private:
    void combine();

    std::vector<std::pair<tmmath::matrix4r, int>> projections_;
    std::vector<tmmath::matrix4r> views_;
    std::vector<tmmath::matrix4r> models_;
};

} // namespace tmrender
} // namespace tme
