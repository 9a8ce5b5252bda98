// The software road of the vertex render node: transform the stream into the context's vertex
// stage, then draw each visible primitive node with the rasterizer member that the context's
// blend, depth and projection flags and the position size select.
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/software/CBRContext.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/CBRRasterDrawer.h"
#include "engine/render/software/CBRRasterizer.h"
#include "engine/render/software/CornerFill.h"
#include "engine/render/software/TransformStream.h"
#include "engine/render/software/WideLine.h"

#include <cmath>
#include <cstring>

namespace tme {
namespace tmrender {

namespace {

template <bool Affine, bool HasZ>
void transformVertices(CBRVertexShader& stage, const std::uint8_t* data, std::uint32_t count, std::uint32_t stride)
{
    const float* m = stage.matrix;
    auto row = [](const float* r, float x, float y, float z) {
        return HasZ ? r[0] * x + r[1] * y + r[2] * z + r[3] : r[0] * x + r[1] * y + r[3];
    };
    auto within = [](float v, float limit) { return v >= -limit && v <= limit; };
    for (std::uint32_t i = 0; i < count; ++i) {
        float position[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(position, data + std::size_t(i) * stride, HasZ ? 12 : 8);
        SBRVertex& v = stage.vertices[i];
        const float x = row(m + 4, position[0], position[1], position[2]);
        const float y = row(m + 8, position[0], position[1], position[2]);
        const float z = HasZ ? row(m + 12, position[0], position[1], position[2]) : 0.0f;
        const float w = Affine ? 1.0f : row(m, position[0], position[1], position[2]);
        v.clipX = x;
        v.clipY = y;
        v.clipZ = z;
        v.clipW = w;
        v.screenX = v.screenY = v.depth = 0.0f;
        if (Affine) {
            v.inside = within(x, 1.0f) && within(y, 1.0f) && (!HasZ || within(z, 1.0f));
            if (v.inside) {
                v.screenX = stage.offsetX + x * stage.scaleX;
                v.screenY = stage.offsetY + y * stage.scaleY;
                v.depth = z;
            }
        } else {
            // A w that is not a positive number puts the vertex outside: nothing to divide by.
            v.inside = std::isfinite(w) && w > 0.0f && within(x, w) && within(y, w) && (!HasZ || within(z, w));
            if (v.inside) {
                const float r = 1.0f / w;
                v.screenX = stage.offsetX + (x * stage.scaleX) * r;
                v.screenY = stage.offsetY + (y * stage.scaleY) * r;
                v.depth = HasZ ? z * r : 0.0f;
            }
        }
    }
}

// Whether every vertex number of the range addresses one of `vertexCount` records.
bool addressesRecords(const CGraphicsPrimitive& primitive, std::uint32_t vertexCount)
{
    switch (primitive.indexKind) {
    case NoIndices:
        return primitive.data <= vertexCount &&
               std::uint64_t(primitive.data) + primitive.count <= vertexCount;
    case Indices32:
        for (std::uint32_t i = 0; i < primitive.count; ++i)
            if (primitive.indices32()[i] >= vertexCount)
                return false;
        return true;
    case Indices16:
        for (std::uint32_t i = 0; i < primitive.count; ++i)
            if (primitive.indices16()[i] >= vertexCount)
                return false;
        return true;
    default:
        return true;
    }
}

struct Member
{
    AssembleMember assemble;
    AssembleMember twoComponent; // the member that draws wide lines of this row and branch
};

// [blend][depth test][affine][positions with z]
const Member members[2][2][2][2] = {
    // blend clear
    {{{{P3::assemblePrimitives, P3::assemblePrimitives}, {P4::assemblePrimitives, P3::assemblePrimitives}},
      {{P7::assemblePrimitives, P7::assemblePrimitives}, {P8::assemblePrimitives, P7::assemblePrimitives}}},
     {{{G3::assemblePrimitives, G3::assemblePrimitives}, {G4::assemblePrimitives, G3::assemblePrimitives}},
      {{G7::assemblePrimitives, G7::assemblePrimitives}, {G8::assemblePrimitives, G7::assemblePrimitives}}}},
    // blend set
    {{{{P1::assemblePrimitives, P1::assemblePrimitives}, {P2::assemblePrimitives, P1::assemblePrimitives}},
      {{P5::assemblePrimitives, P5::assemblePrimitives}, {P6::assemblePrimitives, P5::assemblePrimitives}}},
     {{{G1::assemblePrimitives, G1::assemblePrimitives}, {G2::assemblePrimitives, G1::assemblePrimitives}},
      {{G5::assemblePrimitives, G5::assemblePrimitives}, {G6::assemblePrimitives, G5::assemblePrimitives}}}},
};

struct PassSettings
{
    std::uint32_t lineWidth;
    bool blend;
    bool depthTest;
    bool affine;
    bool hasZ;
};

template <typename SpanProgram>
void drawPrimitive(const CPrimitiveRenderNode& node, CBRContext& context, const PassSettings& pass)
{
    SpanProgram program;
    program.setUp(*context.pixelShader->frameBuffer, context.pixelShader->colorStream);
    // A colour index without a colour at it leaves the primitive undrawn.
    if (!program.selectColour(node.colorIndex))
        return;
    const Member& member = members[pass.blend][pass.depthTest][pass.affine][pass.hasZ];
    const std::int32_t type = node.mode;
    const bool lines = type == Lines || type == LineLoop || type == LineStrip;
    if (pass.lineWidth > 2 && lines) {
        drawWideLine(node, program, context.vertexStage, pass.lineWidth, !pass.affine, member.twoComponent);
        return;
    }
    SBRDrawContext drawContext{&context.vertexStage, &program};
    member.assemble(node, drawContext);
    if (type == LineLoop || type == LineStrip) {
        if (pass.depthTest)
            SBRCornerFill::run<true>(node, drawContext);
        else
            SBRCornerFill::run<false>(node, drawContext);
    }
}

} // namespace

void transformStream(CBRVertexShader& stage, const SVertexStream& stream, bool affine)
{
    const bool hasZ = (stream.format & VertexHasZ) != 0;
    const std::uint32_t n = stream.count;
    stage.reserveRecords(n);
    if (affine && hasZ)
        transformVertices<true, true>(stage, stream.data, n, stream.stride);
    else if (affine)
        transformVertices<true, false>(stage, stream.data, n, stream.stride);
    else if (hasZ)
        transformVertices<false, true>(stage, stream.data, n, stream.stride);
    else
        transformVertices<false, false>(stage, stream.data, n, stream.stride);
}

void CVertexRenderNode::renderSoftware(CBRContext* context)
{
    if (!context || !stream || !stream->data || stream->count == 0)
        return;
    CBRFrameBuffer* frameBuffer = context->pixelShader ? context->pixelShader->frameBuffer : nullptr;
    if (!frameBuffer)
        return;
    CBRVertexShader& stage = context->vertexStage;
    const bool hasZ = (stream->format & VertexHasZ) != 0;
    const std::uint32_t n = stream->count;
    stage.cullMode = hasZ ? cullMode : 0;
    const bool affine = context->affine != 0;
    transformStream(stage, *stream, affine);

    PassSettings pass;
    pass.lineWidth = std::uint32_t(context->lineWidth);
    pass.blend = context->blend != 0;
    // Without a depth plane nothing can be tested: the depth-tested members, which always
    // blend, give way to the blending ones.
    pass.depthTest = context->depthTest != 0 && frameBuffer->depthPlane;
    pass.blend = pass.blend || (context->depthTest != 0 && !pass.depthTest);
    pass.affine = affine;
    pass.hasZ = hasZ;

    forEach([&](const CPrimitiveRenderNode& node) {
        if (node.hidden || !addressesRecords(node, n))
            return;
        if (pass.blend && pass.depthTest)
            drawPrimitive<CBRPSPFPCID>(node, *context, pass);
        else if (pass.blend)
            drawPrimitive<CBRPSPFPCI>(node, *context, pass);
        else if (pass.depthTest)
            drawPrimitive<CBRPSPFCID>(node, *context, pass);
        else
            drawPrimitive<CBRPSPFCI>(node, *context, pass);
    });
}

void CVertexRenderNode::drawRastersAtVertices(CBRRasterDrawer& drawer) const
{
    if (!stream || !stream->data)
        return;
    const bool hasZ = (stream->format & VertexHasZ) != 0;
    auto place = [&](std::uint32_t v) {
        float position[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(position, stream->data + std::size_t(v) * stream->stride, hasZ ? 12 : 8);
        float screen[2];
        if (hasZ)
            drawer.project3D(position, screen);
        else
            drawer.project2D(position, screen);
        drawer.drawAt(screen);
    };
    forEach([&](const CPrimitiveRenderNode& node) {
        if (node.hidden || node.mode != Points || !addressesRecords(node, stream->count))
            return;
        node.forEachVertex(place);
    });
}

} // namespace tmrender
} // namespace tme
