#include "engine/scene/CScaleTransformSceneNode.h"

#include "engine/scene/SRenderTreeContext.h"
#include "engine/scene/TransformedSubtree.h"

#include <cmath>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

[[noreturn]] void throwNotAnimatable() { throw std::runtime_error("IAnimatedSceneNode is not supported"); }

} // namespace

CScaleTransformSceneNode::CScaleTransformSceneNode(bool followViewScale, bool useGlobalScale)
    : followViewScale_(followViewScale), useGlobalScale_(useGlobalScale)
{
}

void CScaleTransformSceneNode::setScale(const float& v)
{
    scale_ = v;
    updateTransform();
}

void CScaleTransformSceneNode::setAngle(const float& v)
{
    angle_ = v;
    hasDirection_ = true;
    updateTransform();
}

void CScaleTransformSceneNode::setPosition(const tmmath::vector2r& p)
{
    position_ = p;
    updateTransform();
}

void CScaleTransformSceneNode::updateTransform()
{
    const float s = scale_ * (followViewScale_ ? viewScale_ : 1.0f) / 1000.0f;
    const float c = std::cos(angle_), n = std::sin(angle_);
    setTransform({{s * c, s * n, 0, 0, -s * n, s * c, 0, 0, 0, 0, s, 0, position_.x, position_.y, 0, 1}});
}

void CScaleTransformSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (followViewScale_) {
        if (const ISceneViewPort* viewport = contextViewPort(context)) {
            const float z = useGlobalScale_ ? viewport->getScale()
                                            : viewport->getScaleAt({position_.x, position_.y, 0.0f});
            if (z != viewScale_) {
                viewScale_ = z;
                updateTransform();
            }
        }
    }
    CTransformSceneNode::constructRenderTree(context);
}

float* CScaleTransformSceneNode::getTransformAnimationState() { throwNotAnimatable(); }
bool CScaleTransformSceneNode::beginAnimation(int) { throwNotAnimatable(); }
void CScaleTransformSceneNode::endAnimation() { throwNotAnimatable(); }
void CScaleTransformSceneNode::saveAnimationState() { throwNotAnimatable(); }
void CScaleTransformSceneNode::restoreAnimationState(int) { throwNotAnimatable(); }

} // namespace tmrender
} // namespace tme
