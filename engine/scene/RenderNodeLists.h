#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/CRenderNode.h"

namespace tme {
namespace tmrender {

// Drops one render-node count of `node` (null allowed), deleting it at zero.
inline void release_render_node(CRenderNode* node)
{
    if (node && --node->refCount <= 0)
        delete node;
}

// Whether a rectangle overlaps a visible area (min x, min y, max x, max y); touching edges count.
inline bool overlaps_visible(const tmmath::rect2r& a, const float visible[4])
{
    return a.maxX >= visible[0] && a.maxY >= visible[1] && a.minX <= visible[2] && a.minY <= visible[3];
}

} // namespace tmrender
} // namespace tme
