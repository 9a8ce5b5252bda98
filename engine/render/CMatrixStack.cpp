#include "engine/render/CMatrixStack.h"

#include <cmath>

namespace tme {
namespace tmrender {

namespace {
const tmmath::matrix4r identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

CMatrixStack::CMatrixStack() : projection(identity), view(identity), model(identity)
{
    combine();
}

CMatrixStack::CMatrixStack(int mode, float x0, float y0, float x1, float y1, const float* dotsPerInch,
                           const tmmath::matrix4r& projectionMatrix, int kind, const tmmath::matrix4r& viewMatrix,
                           const tmmath::matrix4r& modelMatrix)
    : coordinateMode(mode), projectionKind(kind), density(dotsPerInch ? *dotsPerInch : 0.0f),
      projection(projectionMatrix), view(viewMatrix), model(modelMatrix)
{
    x0 = std::floor(x0);
    y0 = std::floor(y0);
    x1 = std::floor(x1);
    y1 = std::floor(y1);
    viewportTransform[0] = (x1 - x0) / 2;
    viewportTransform[1] = (x0 + x1) / 2;
    viewportTransform[2] = (y1 - y0) / 2;
    viewportTransform[3] = (y0 + y1) / 2;
    combine();
}

CMatrixStack::CMatrixStack(int mode, const CMatrixStack& other)
    : coordinateMode(mode), projectionKind(other.projectionKind), density(other.density),
      projection(other.projection), view(other.view), model(other.model)
{
    std::copy(other.viewportTransform, other.viewportTransform + 4, viewportTransform);
    combine();
}

void CMatrixStack::combine()
{
    combined = projection * view * model;
}

void CMatrixStack::setProjection(const tmmath::matrix4r& matrix, int kind, bool push)
{
    if (push)
        projections_.emplace_back(projection, projectionKind);
    projection = matrix;
    projectionKind = kind;
    combine();
}

void CMatrixStack::popProjection()
{
    if (!projections_.empty()) {
        projection = projections_.back().first;
        projectionKind = projections_.back().second;
        projections_.pop_back();
    }
    combine();
}

void CMatrixStack::setView(const tmmath::matrix4r& matrix, bool push)
{
    if (push)
        views_.push_back(view);
    view = matrix;
    combine();
}

void CMatrixStack::popView()
{
    if (!views_.empty()) {
        view = views_.back();
        views_.pop_back();
    }
    combine();
}

void CMatrixStack::setModel(const tmmath::matrix4r& matrix, bool push)
{
    if (push)
        models_.push_back(model);
    model = matrix;
    combine();
}

void CMatrixStack::multiplyModel(const tmmath::matrix4r& matrix, bool push)
{
    if (push)
        models_.push_back(model);
    model = model * matrix;
    combine();
}

void CMatrixStack::popModel()
{
    if (!models_.empty()) {
        model = models_.back();
        models_.pop_back();
    }
    combine();
}

} // namespace tmrender
} // namespace tme
