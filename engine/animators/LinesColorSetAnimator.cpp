#include "engine/animators/LinesColorSetAnimator.h"

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/IAnimatedSceneNode.h"

namespace tme {

namespace {

// Gives every line primitive of the node's own list one colour index.
class LineColourIndexSetter : public tmrender::IMorphSourcePrimitiveEnumerator
{
public:
    explicit LineColourIndexSetter(std::int32_t index) : index_(index) {}
    bool visitPrimitive(const tmrender::CGraphicsPrimitive& primitive, std::int32_t& colorIndex) override
    {
        if (primitive.mode >= tmrender::Lines && primitive.mode <= tmrender::LineStrip)
            colorIndex = index_;
        return true;
    }

private:
    std::int32_t index_;
};

void set_lines_colour_index(tmrender::IMorphAnimatedSceneNode& node, std::int32_t index)
{
    LineColourIndexSetter setter(index);
    node.visitPrimitives(&setter);
}

} // namespace

void LinesColorSetAnimator::attach(tmrender::IAnimatedSceneNode* node)
{
    auto* morph = dynamic_cast<tmrender::IMorphAnimatedSceneNode*>(node);
    if (morph && morph->beginAnimation(1))
        set_lines_colour_index(*morph, lineColourIndex);
}

void LinesColorSetAnimator::detach(tmrender::IAnimatedSceneNode* node)
{
    auto* morph = dynamic_cast<tmrender::IMorphAnimatedSceneNode*>(node);
    if (!morph)
        return;
    set_lines_colour_index(*morph, 0);
    morph->endAnimation();
}

} // namespace tme
