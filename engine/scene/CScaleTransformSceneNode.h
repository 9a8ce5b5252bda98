#pragma once

#include "engine/scene/CTransformSceneNode.h"

namespace tme {
namespace tmrender {

// A transform node built from a position on the map plane, a rotation about the vertical axis
// and a size in thousandths that may follow the view's scale (the overall scale, or the scale at
// the node's position). The view scale is taken over in the render pass only. It cannot be
// animated: the animation operations throw std::runtime_error "IAnimatedSceneNode is not
// supported". No matrix exists before the first setter.
class CScaleTransformSceneNode : public CTransformSceneNode
{
public:
    CScaleTransformSceneNode(bool followViewScale, bool useGlobalScale);

    void constructRenderTree(SRenderTreeContext& context) override;
    float* getTransformAnimationState() override;
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    void saveAnimationState() override;
    void restoreAnimationState(int) override;

    // Thousandths: 1000 keeps the subtree's size.
    void setScale(const float& v);
    // Radians, counter-clockwise when y points up; from then on the node has a direction.
    void setAngle(const float& v);
    void setPosition(const tmmath::vector2r& p);
    // The matrix from position, angle and scale (times the view scale when followed).
    void updateTransform();

    const tmmath::vector2r& getPosition() const { return position_; }
    float getAngle() const { return angle_; }
    // Whether setAngle has given the node a direction.
    bool hasDirection() const { return hasDirection_; }
    bool followsViewScale() const { return followViewScale_; }
    bool usesGlobalScale() const { return useGlobalScale_; }

private:
    tmmath::vector2r position_{0.0f, 0.0f};
    float angle_ = 0.0f;
    bool hasDirection_ = false;
    bool followViewScale_;
    bool useGlobalScale_;
    float scale_ = 1.0f;
    float viewScale_ = 0.0f;
};

} // namespace tmrender
} // namespace tme
