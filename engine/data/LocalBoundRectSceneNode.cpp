#include "engine/data/LocalBoundRectSceneNode.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

bool valid(const tmmath::rect2r& r)
{
    return r.minX <= r.maxX && r.minY <= r.maxY;
}

void extend(tmmath::rect2r& into, const tmmath::rect2r& by)
{
    into.minX = std::min(into.minX, by.minX);
    into.minY = std::min(into.minY, by.minY);
    into.maxX = std::max(into.maxX, by.maxX);
    into.maxY = std::max(into.maxY, by.maxY);
}

tmmath::rect2r childrenUnion(ISceneNode* node);

// A child's rectangle in its parent's space. A plain child maps its children's union through
// its own transform; an empty union stays empty instead of covering the whole plane.
tmmath::rect2r childRect(ISceneNode* child)
{
    if (child->typeCode() & LocalBoundRectSceneNode::kBoundRectCapability)
        return static_cast<LocalBoundRectSceneNode*>(child)->updateBoundRect();
    const tmmath::rect2r u = childrenUnion(child);
    const tmmath::matrix4r* t = child->getTransform();
    if (!t || !valid(u))
        return u;
    const float* m = t->m;
    tmmath::rect2r mapped = LocalBoundRectSceneNode::emptyRect();
    const float xs[] = {u.minX, u.minX, u.maxX, u.maxX};
    const float ys[] = {u.minY, u.maxY, u.minY, u.maxY};
    for (int i = 0; i < 4; ++i) {
        const float x = m[0] * xs[i] + m[4] * ys[i] + m[12];
        const float y = m[1] * xs[i] + m[5] * ys[i] + m[13];
        extend(mapped, tmmath::rect2r{x, y, x, y});
    }
    return mapped;
}

tmmath::rect2r childrenUnion(ISceneNode* node)
{
    tmmath::rect2r result = LocalBoundRectSceneNode::emptyRect();
    for (ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        const tmmath::rect2r r = childRect(child);
        if (valid(r))
            extend(result, r);
    }
    return result;
}

} // namespace

tmmath::rect2r LocalBoundRectSceneNode::emptyRect()
{
    const float max = tmmath::hardfloat::real32_t::Max;
    return tmmath::rect2r{max, max, -max, -max};
}

tmmath::rect2r LocalBoundRectSceneNode::getContentBoundRect() const
{
    return emptyRect();
}

void LocalBoundRectSceneNode::setLocalBoundRect(const tmmath::rect2r& rect)
{
    if (localBoundRect_ && *localBoundRect_ == rect)
        return;
    invalidateBoundRectsUpwards(this);
    localBoundRect_ = rect;
}

const tmmath::rect2r& LocalBoundRectSceneNode::updateBoundRect()
{
    if (localBoundRect_)
        return *localBoundRect_;
    localBoundRect_ = childrenUnion(this);
    const tmmath::rect2r content = getContentBoundRect();
    if (valid(content))
        extend(*localBoundRect_, content);
    return *localBoundRect_;
}

void LocalBoundRectSceneNode::getBoundingBox(float box[6])
{
    const tmmath::rect2r& r = updateBoundRect();
    box[0] = r.minX;
    box[1] = r.minY;
    box[2] = 0;
    box[3] = r.maxX;
    box[4] = r.maxY;
    box[5] = 0;
}

void invalidateBoundRectsUpwards(ISceneNode* node)
{
    for (; node; node = node->getParent())
        if (node->typeCode() & LocalBoundRectSceneNode::kBoundRectCapability)
            static_cast<LocalBoundRectSceneNode*>(node)->clearLocalBoundRect();
}

} // namespace tmrender
} // namespace tme
