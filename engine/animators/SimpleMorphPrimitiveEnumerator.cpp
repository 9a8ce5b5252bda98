#include "engine/animators/SimpleMorphPrimitiveEnumerator.h"

#include "engine/render/CPrimitiveRenderNode.h"

#include <memory>

namespace tme {

using tmrender::CGraphicsPrimitive;
using tmrender::CPrimitiveRenderNode;

void SimpleMorphPrimitiveEnumerator::addPrimitive(const CGraphicsPrimitive& primitive)
{
    Description description;
    description.primitive = primitive;
    if (primitive.indexKind == tmrender::Indices32 && primitive.count && primitive.indices32())
        description.indices32.assign(primitive.indices32(), primitive.indices32() + primitive.count);
    else if (primitive.indexKind == tmrender::Indices16 && primitive.count && primitive.indices16())
        description.indices16.assign(primitive.indices16(), primitive.indices16() + primitive.count);
    descriptions_.push_back(std::move(description));
}

bool SimpleMorphPrimitiveEnumerator::nextPrimitive(CPrimitiveRenderNode*& node)
{
    if (descriptions_.empty())
        return false;
    const Description& front = descriptions_.front();
    const CGraphicsPrimitive& p = front.primitive;
    std::unique_ptr<CPrimitiveRenderNode> made;
    if (p.indexKind == tmrender::Indices32)
        made.reset(new CPrimitiveRenderNode(p.mode, front.indices32.data(), std::uint32_t(front.indices32.size()), true));
    else if (p.indexKind == tmrender::Indices16)
        made.reset(new CPrimitiveRenderNode(p.mode, front.indices16.data(), std::uint32_t(front.indices16.size()), true));
    else
        made.reset(new CPrimitiveRenderNode(p.mode, std::uint32_t(p.data), p.count));
    made->flags = p.flags;
    descriptions_.pop_front();
    if (!colors_.empty()) {
        made->colorIndex = colors_.front();
        colors_.pop_front();
    }
    node = made.release();
    return true;
}

} // namespace tme
