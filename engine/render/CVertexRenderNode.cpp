#include "engine/render/CVertexRenderNode.h"

#include "engine/render/IRender.h"

#include <cstring>

namespace tme {
namespace tmrender {

CVertexRenderNode::CVertexRenderNode(SVertexStream* vertices) : stream(vertices)
{
    if (stream)
        stream->grab();
}

CVertexRenderNode::CVertexRenderNode(glesv2::IVertexAttribArray* array) : vertexBuffer(array)
{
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
    lineAttributeBuffer.reset();
    vertexBuffer.reset();
    lineAttributes.reset();
    CPrimitiveRenderNodeList::clear();
}

void CVertexRenderNode::clear()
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
    uploadVertices();
}

void CVertexRenderNode::setLineAttributes(const boost::shared_ptr<std::vector<std::int16_t>>& attributes)
{
    if (attributes == lineAttributes)
        return;
    lineAttributes = attributes;
    uploadLineAttributes();
}

void CVertexRenderNode::uploadVertices()
{
    if (vertexBuffer && stream)
        vertexBuffer->setData(stream->data, stream->count * stream->stride, 2);
}

void CVertexRenderNode::uploadLineAttributes()
{
    if (lineAttributeBuffer && lineAttributes)
        lineAttributeBuffer->setData(lineAttributes->data(),
                                     unsigned(lineAttributes->size() * sizeof(std::int16_t)) & ~1u, 2);
}

void CVertexRenderNode::releaseDeviceObjects()
{
    vertexBuffer.reset();
    lineAttributeBuffer.reset();
    forEach([](CPrimitiveRenderNode& node) { node.releaseElementBuffer(); });
    secondaryPrimitives.forEach([](CPrimitiveRenderNode& node) { node.releaseElementBuffer(); });
}

void CVertexRenderNode::render(IRender& r)
{
    if (!vertexBuffer && stream)
        vertexBuffer = r.createVertexArray(stream, 2);
    if (!vertexBuffer)
        return;
    const bool hasZ = stream && (stream->format & VertexHasZ);
    r.setCullMode(hasZ ? cullMode : 0);
    r.renderState();
    const std::uint32_t stride = stream ? stream->stride : 0;
    int bound = 0; // 0 nothing bound, 1 with line attributes, 2 plain
    forEach([&](CPrimitiveRenderNode& node) {
        if (node.hidden)
            return;
        if (node.mode == Points) {
            auto place = [&](std::uint32_t v) {
                if (!stream || v >= stream->count)
                    return;
                const std::uint8_t* position = stream->data + std::size_t(v) * stream->stride;
                if (hasZ) {
                    tmmath::vector3r point;
                    std::memcpy(&point, position, sizeof point);
                    r.drawRasterAtPoint3D(&point);
                } else {
                    tmmath::vector2r point;
                    std::memcpy(&point, position, sizeof point);
                    r.drawRasterAtPoint(&point);
                }
            };
            node.forEachVertex(place);
            bound = 0;
            return;
        }
        if (node.polygonalLine()) {
            // Without line attributes there is nothing to feed the polyline program.
            if (!lineAttributes || lineAttributes->size() < 2)
                return;
            if (!lineAttributeBuffer)
                lineAttributeBuffer = r.createAttribArray(lineAttributes->data(), unsigned(lineAttributes->size() / 2),
                                                          1, 4, 2, 1);
            if (bound != 1) {
                const glesv2::IVertexAttribArray* arrays[5] = {vertexBuffer.get(), vertexBuffer.get(),
                                                               vertexBuffer.get(), lineAttributeBuffer.get(),
                                                               lineAttributeBuffer.get()};
                const std::uintptr_t offsets[5] = {2 * stride, 0, 4 * stride, 0, 2};
                r.bindAttributeArrays(arrays, offsets);
                bound = 1;
            }
            node.draw(&r);
            return;
        }
        if (bound != 2) {
            if (r.currentProgram() == 7) {
                const glesv2::IVertexAttribArray* arrays[5] = {vertexBuffer.get(), vertexBuffer.get(),
                                                               vertexBuffer.get(), nullptr, nullptr};
                r.bindAttributeArrays(arrays, nullptr);
                const float zero = 0.0f;
                r.setConstantAttribute1f(&zero, 3);
            } else {
                const glesv2::IVertexAttribArray* arrays[1] = {vertexBuffer.get()};
                r.bindAttributeArrays(arrays, nullptr);
            }
            bound = 2;
        }
        if (r.currentProgram() == 7) {
            const float index = float(node.colorIndex);
            r.setConstantAttribute1f(&index, 4);
        }
        node.draw(&r);
    });
}

CVertexRenderNode* CVertexRenderNode::clone() const
{
    CVertexRenderNode* copy = stream ? new CVertexRenderNode(stream->data, stream->count, stream->format, true)
                                     : new CVertexRenderNode(vertexBuffer.get());
    try {
        forEach([copy](const CPrimitiveRenderNode& node) {
            auto* primitive = CPrimitiveRenderNode::copyOf(node);
            primitive->hidden = 0;
            copy->pushBack(primitive);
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
