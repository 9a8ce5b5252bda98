#include "engine/scene/CTransformState.h"

#include <cmath>

namespace tme {
namespace tmrender {

namespace {

const float DefaultViewport[4] = {0, 0, 100, 100};

float quotient(float numerator, float denominator)
{
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}

template <class T>
bool popInto(std::vector<T>& stack, T& value)
{
    if (stack.empty())
        return false;
    value = stack.back();
    stack.pop_back();
    return true;
}

} // namespace

tmmath::matrix4r CTransformState::ortho(float l, float r, float b, float t)
{
    tmmath::matrix4r m{};
    m[0] = quotient(2.0f, r - l);
    m[5] = quotient(2.0f, t - b);
    m[10] = 1.0f;
    m[12] = quotient(l + r, l - r);
    m[13] = quotient(b + t, b - t);
    m[15] = 1.0f;
    return m;
}

CTransformState::CTransformState(int mode) : mode_(mode)
{
    setViewport(DefaultViewport, 96.0f);
    update();
}

CTransformState::CTransformState(int mode, const float viewport[4], const float* dotsPerInch,
                                 const tmmath::matrix4r& projection, int projectionKind, const tmmath::matrix4r& view,
                                 const tmmath::matrix4r& model)
    : mode_(mode), projectionKind_(projectionKind), projection_(projection), view_(view), model_(model)
{
    setViewport(viewport, dotsPerInch ? *dotsPerInch : 0.0f);
    update();
}

CTransformState::CTransformState(int mode, const CTransformState& other)
    : mode_(mode), projectionKind_(other.projectionKind_), dotsPerInch_(other.dotsPerInch_),
      pixelProjection_(other.pixelProjection_), centimetreProjection_(other.centimetreProjection_),
      deviceProjection_(other.deviceProjection_), projection_(other.projection_), view_(other.view_),
      model_(other.model_), viewProjection_(other.viewProjection_), modelViewProjection_(other.modelViewProjection_)
{
    std::copy(other.viewport_, other.viewport_ + 4, viewport_);
    std::copy(other.screenTransform_, other.screenTransform_ + 4, screenTransform_);
    update();
}

void CTransformState::setViewport(const float viewport[4], float dotsPerInch)
{
    std::copy(viewport, viewport + 4, viewport_);
    dotsPerInch_ = dotsPerInch;
    const auto x0 = std::int64_t(std::floor(viewport[0])), y0 = std::int64_t(std::floor(viewport[1]));
    const auto x1 = std::int64_t(std::floor(viewport[2])), y1 = std::int64_t(std::floor(viewport[3]));
    screenTransform_[0] = float(x1 - x0) * 0.5f;
    screenTransform_[1] = float(x0 + x1) * 0.5f;
    screenTransform_[2] = float(y1 - y0) * 0.5f;
    screenTransform_[3] = float(y0 + y1) * 0.5f;
    const float c = quotient(2.54f, dotsPerInch);
    pixelProjection_ = ortho(viewport[0], viewport[2], viewport[1], viewport[3]);
    centimetreProjection_ = ortho(c * viewport[0], c * viewport[2], c * viewport[1], c * viewport[3]);
    deviceProjection_ = ortho(-1.0f, 1.0f, -1.0f, 1.0f);
}

void CTransformState::reset(int projectionKind, const tmmath::matrix4r& projection, const tmmath::matrix4r& view,
                            const tmmath::matrix4r& model)
{
    projectionKindStack_.clear();
    projectionStack_.clear();
    viewStack_.clear();
    modelStack_.clear();
    projectionKind_ = projectionKind;
    projection_ = projection;
    view_ = view;
    model_ = model;
    update();
}

void CTransformState::setProjection(const tmmath::matrix4r& m, int projectionKind, bool push)
{
    if (push) {
        projectionKindStack_.push_back(projectionKind_);
        projectionStack_.push_back(projection_);
    }
    projection_ = m;
    projectionKind_ = projectionKind;
    update();
}

void CTransformState::popProjection()
{
    if (popInto(projectionStack_, projection_) && popInto(projectionKindStack_, projectionKind_))
        update();
}

void CTransformState::setView(const tmmath::matrix4r& m, bool push)
{
    if (push)
        viewStack_.push_back(view_);
    view_ = m;
    update();
}

void CTransformState::popView()
{
    if (popInto(viewStack_, view_))
        update();
}

void CTransformState::setModel(const tmmath::matrix4r& m, bool push)
{
    if (push)
        modelStack_.push_back(model_);
    model_ = m;
    update();
}

void CTransformState::multiplyModel(const tmmath::matrix4r& m, bool push)
{
    if (push)
        modelStack_.push_back(model_);
    model_ = model_ * m;
    update();
}

void CTransformState::popModel()
{
    if (popInto(modelStack_, model_))
        update();
}

// The model's linear part (scaled by model[15] under projection kinds 0 and 1) acting about its
// translation t instead of moving to it: points are moved by −t, transformed and moved back.
tmmath::matrix4r CTransformState::pivotModel() const
{
    const float s = (projectionKind_ == 0 || projectionKind_ == 1) ? model_[15] : 1.0f;
    tmmath::matrix4r out{};
    for (int k = 0; k < 12; ++k)
        out[k] = model_[k] * s;
    const float t[3] = {model_[12], model_[13], model_[14]};
    const float column[4] = {t[0], t[1], t[2], 1.0f};
    for (int row = 0; row < 4; ++row)
        out[12 + row] = column[row] - (t[0] * out[row] + t[1] * out[4 + row] + t[2] * out[8 + row]);
    return out;
}

void CTransformState::update()
{
    switch (mode_ & 7) {
    case 2:
        modelViewProjection_ = pixelProjection_ * model_;
        break;
    case 3:
        modelViewProjection_ = centimetreProjection_ * model_;
        break;
    case 4:
        modelViewProjection_ = deviceProjection_ * model_;
        break;
    case 1:
        viewProjection_ = projection_ * view_;
        modelViewProjection_ = viewProjection_ * pivotModel();
        break;
    default:
        viewProjection_ = projection_ * view_;
        modelViewProjection_ = viewProjection_ * model_;
        break;
    }
}

} // namespace tmrender
} // namespace tme
