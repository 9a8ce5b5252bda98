#include "engine/render/CVertexRenderNode.h"

namespace tme {
namespace tmrender {

CVertexRenderNode::CVertexRenderNode(SVertexStream* vertices) : stream(vertices)
{
    if (stream)
        stream->grab();
}

CVertexRenderNode::CVertexRenderNode(std::uint8_t* data, std::uint32_t count, std::uint32_t format, bool copy)
{
    if (!data || count == 0)
        return;
    auto* made = new SVertexStream;
    made->grab();
    try {
        made->assign(data, count, format, copy);
    } catch (...) {
        made->drop();
        throw;
    }
    stream = made;
}

CVertexRenderNode::~CVertexRenderNode()
{
    if (stream)
        stream->drop();
    secondaryPrimitives.clear();
    lineAttributes.reset();
    CPrimitiveRenderNodeList::clear();
}

void CVertexRenderNode::clearChildren()
{
    CPrimitiveRenderNodeList::clear();
}

void CVertexRenderNode::setVertexStream(SVertexStream* vertices)
{
    if (vertices == stream)
        return;
    if (vertices)
        vertices->grab();
    if (stream)
        stream->drop();
    stream = vertices;
}

void CVertexRenderNode::setLineAttributes(const boost::shared_ptr<std::vector<std::int16_t>>& attributes)
{
    if (attributes == lineAttributes)
        return;
    lineAttributes = attributes;
}

CVertexRenderNode* CVertexRenderNode::clone() const
{
    CVertexRenderNode* copy = stream ? new CVertexRenderNode(stream->data, stream->vertexCount, stream->format, true)
                                     : new CVertexRenderNode;
    try {
        forEach([copy](const CPrimitiveRenderNode& node) {
            auto* primitive = new CPrimitiveRenderNode(node);
            primitive->hidden = 0;
            copy->append(primitive);
        });
    } catch (...) {
        delete copy;
        throw;
    }
    copy->cullMode = cullMode;
    copy->associated = associated;
    copy->scale = scale;
    return copy;
}

} // namespace tmrender
} // namespace tme
