#include "engine/scene/IAnimatedSceneNode.h"

#include "engine/animators/IAnimator.h"

namespace tme {
namespace tmrender {

IAnimatedSceneNode::~IAnimatedSceneNode()
{
    if (animator_)
        animator_->forget(this);
}

void IAnimatedSceneNode::setAnimator(const boost::shared_ptr<IAnimator>& animator, RenderObjectArena* allocator)
{
    if (animator_)
        animator_->detach(this);
    animator_ = animator;
    if (!animator_)
        return;
    auto* withAllocator = allocator ? dynamic_cast<IMorphAnimatorWithAllocator*>(animator_.get()) : nullptr;
    if (withAllocator)
        withAllocator->attachWithAllocator(this, allocator);
    else
        animator_->attach(this);
}

} // namespace tmrender
} // namespace tme
