#include "engine/models/CModelOuterEdgesRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/CBRRasterizer.h"
#include "engine/render/software/TransformStream.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CTransformRenderNode.h"
#include "engine/scene/IMaterialRenderNode.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

namespace {

const int kDepthTestNoWrite = 1;
const int kOutlineColour = 1;

// Whether every vertex the range names lies in a stream of `count` vertices.
bool NamesStreamVertices(const CGraphicsPrimitive& range, std::uint32_t count)
{
    bool inside = true;
    range.forEachVertex([&](std::uint32_t vertex) { inside = inside && vertex < count; });
    return inside;
}

} // namespace

CModelOuterEdgesRenderNode::CModelOuterEdgesRenderNode(SVertexStream* stream)
    : stream(stream)
{
}

CModelOuterEdgesRenderNode::~CModelOuterEdgesRenderNode()
{
    dropRenderNodeCount(material);
}

void CModelOuterEdgesRenderNode::setOutline(const CGraphicsPrimitive* record)
{
    outline.reset();
    if (record) {
        outline.reset(new SOwnedPrimitive);
        outline->copyFrom(*record);
    }
}

void CModelOuterEdgesRenderNode::setMaterial(IMaterialRenderNode* node)
{
    if (node)
        ++node->refCount;
    dropRenderNodeCount(material);
    material = node;
}

CModelOuterEdgesRenderNode* CModelOuterEdgesRenderNode::clone() const
{
    StreamRef<SVertexStream> copy;
    if (stream) {
        copy = new SVertexStream;
        copy->copyFrom(*stream);
    }
    CModelOuterEdgesRenderNode* node = new CModelOuterEdgesRenderNode(copy.get());
    node->setOutline(outline.get());
    return node;
}

bool CModelOuterEdgesRenderNode::OutlineColour(SColorStream*& colours, int& index, SColorStream* fallback) const
{
    if (!material) {
        colours = fallback;
        index = 0;
        return true;
    }
    colours = material->getColorStream();
    index = kOutlineColour;
    return colours && colours->count > std::uint32_t(kOutlineColour);
}

void CModelOuterEdgesRenderNode::draw(IRender* renderer)
{
    SColorStream* colours = nullptr;
    int index = 0;
    if (outline && OutlineColour(colours, index, nullptr)) {
        if (material)
            material->draw(renderer);
        if (stream && !vertexBuffer)
            vertexBuffer = renderer->createVertexArray(stream.get(), 1);
        renderer->setDepthMode(kDepthTestNoWrite);
        renderer->setPolygonOffsetEnabled(true);
        renderer->renderState();
        const glesv2::IVertexAttribArray* arrays[1] = {vertexBuffer.get()};
        renderer->bindAttributeArrays(arrays, nullptr);
        renderer->drawPrimitiveWithStreamColor(outline.get(), material ? kOutlineColour : 0);
    }
    renderer->renderState();
}

void CModelOuterEdgesRenderNode::drawSoftware(CBRRenderContext& context)
{
    CBRFrameBuffer* frameBuffer = context.pixelShader ? context.pixelShader->frameBuffer : nullptr;
    if (!outline || !stream || !stream->data || !frameBuffer || !NamesStreamVertices(*outline, stream->count))
        return;
    SColorStream* colours = nullptr;
    int index = 0;
    if (!OutlineColour(colours, index, context.pixelShader->colorStream))
        return;
    CBRPSPFCID program;
    program.setUp(*frameBuffer, colours);
    if (!program.selectColour(index))
        return;
    const bool hasZ = (stream->format & VertexHasZ) != 0;
    const bool affine = context.affine != 0;
    CBRVertexShader& stage = context.vertexStage;
    stage.cullMode = 0;
    transformStream(stage, *stream, affine);
    SBRDrawContext drawContext{&stage, &program};
    // Depth-tested where the target has a depth plane; lines blend either way.
    if (frameBuffer->depthPlane) {
        if (affine)
            (hasZ ? G6::assemblePrimitives : G5::assemblePrimitives)(*outline, drawContext);
        else
            (hasZ ? G2::assemblePrimitives : G1::assemblePrimitives)(*outline, drawContext);
    } else if (affine) {
        (hasZ ? P6::assemblePrimitives : P5::assemblePrimitives)(*outline, drawContext);
    } else {
        (hasZ ? P2::assemblePrimitives : P1::assemblePrimitives)(*outline, drawContext);
    }
}

} // namespace tmrender
} // namespace tme
