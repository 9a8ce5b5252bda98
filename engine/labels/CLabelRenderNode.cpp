#include "engine/labels/CLabelRenderNode.h"

#include "engine/construction/TexturedTriangles.h"
#include "engine/render/IRender.h"
#include "engine/render/software/CBRContext.h"

namespace tme {
namespace tmrender {

namespace {

// Replaces the stream of one role; its array goes when the new stream has another component
// count (or there is none).
void replaceStream(StreamRef<SVectorStream>& current, SVectorStream* fresh,
                   TInterface<glesv2::IVertexAttribArray>& array, std::uint8_t& uploaded)
{
    if (current) {
        if (!fresh || fresh->components != current->components)
            array.reset();
        uploaded = 0;
        current.reset();
    }
}

// Makes or refreshes the array of one stream.
void upload(IRender& render, const SVectorStream& stream, TInterface<glesv2::IVertexAttribArray>& array,
            std::uint8_t& uploaded)
{
    if (!array) {
        array = render.createVectorArray(&stream, 0);
        uploaded = 1;
    } else if (!uploaded) {
        array->setData(stream.data, stream.count * stream.components * 4, 0);
        uploaded = 1;
    }
}

StreamRef<SVectorStream> copyOf(const StreamRef<SVectorStream>& stream)
{
    if (!stream)
        return nullptr;
    StreamRef<SVectorStream> copy(new SVectorStream);
    copy->copyFrom(*stream);
    return copy;
}

} // namespace

void CLabelRenderNode::setStreams(SVectorStream* newPositions, SVectorStream* newTexCoords)
{
    setStreams(newPositions, newTexCoords, nullptr);
}

void CLabelRenderNode::setStreams(SVectorStream* newPositions, SVectorStream* newTexCoords,
                                  SVectorStream* newHaloTexCoords)
{
    const std::uint32_t n = newPositions ? newPositions->count : 0;
    // Counts first: the new streams may be the current ones.
    const StreamRef<SVectorStream> keepPositions(n ? newPositions : nullptr);
    const StreamRef<SVectorStream> keepTexCoords(n ? newTexCoords : nullptr);
    const StreamRef<SVectorStream> keepHalo(n ? newHaloTexCoords : nullptr);
    replaceStream(positions, newPositions, positionArray, positionsUploaded);
    replaceStream(texCoords, newTexCoords, texCoordArray, texCoordsUploaded);
    replaceStream(haloTexCoords, newHaloTexCoords, haloTexCoordArray, haloTexCoordsUploaded);
    primitive = CGraphicsPrimitive();
    if (n == 0)
        return;
    positions = keepPositions;
    texCoords = keepTexCoords;
    haloTexCoords = keepHalo;
    primitive.indexKind = NoIndices;
    primitive.mode = TriangleStrip;
    primitive.data = 0;
    primitive.count = n;
}

void CLabelRenderNode::releaseGpuBuffers()
{
    positionArray.reset();
    texCoordArray.reset();
    haloTexCoordArray.reset();
    positionsUploaded = texCoordsUploaded = haloTexCoordsUploaded = 0;
}

ISpecialRenderNode* CLabelRenderNode::clone() const
{
    auto* copy = new CLabelRenderNode;
    copy->positions = copyOf(positions);
    copy->texCoords = copyOf(texCoords);
    copy->haloTexCoords = copyOf(haloTexCoords);
    copy->colorIndex = colorIndex;
    copy->primitive.indexKind = NoIndices;
    copy->primitive.mode = primitive.mode;
    copy->primitive.count = primitive.count;
    copy->primitive.data = primitive.indexKind == NoIndices ? primitive.data : 0;
    return copy;
}

void CLabelRenderNode::draw(IRender* render)
{
    if (!render || !positions || !texCoords || primitive.count == 0)
        return;
    upload(*render, *positions, positionArray, positionsUploaded);
    upload(*render, *texCoords, texCoordArray, texCoordsUploaded);
    if (haloTexCoords)
        upload(*render, *haloTexCoords, haloTexCoordArray, haloTexCoordsUploaded);
    const glesv2::IVertexAttribArray* arrays[3] = {positionArray.get(), texCoordArray.get(),
                                                   haloTexCoords ? haloTexCoordArray.get() : nullptr};
    const tmmath::matrix4r identity = tmmath::IdentityMatrix;
    render->drawTransformed(&identity, arrays, &primitive, colorIndex);
}

void CLabelRenderNode::drawSoftwareText(const CBRContext& context, CBRTexturedVertexStage& stage,
                                        const CBRPSPATMCI& program) const
{
    drawPass(context, stage, program, texCoords.get());
}

void CLabelRenderNode::drawSoftwareHalo(const CBRContext& context, CBRTexturedVertexStage& stage,
                                        const CBRPSPATMCI& program) const
{
    drawPass(context, stage, program, haloTexCoords.get());
}

void CLabelRenderNode::drawPass(const CBRContext& context, CBRTexturedVertexStage& stage,
                                const CBRPSPATMCI& program, const SVectorStream* coordinates) const
{
    if (!coordinates || !positions || !positions->data || !coordinates->data || coordinates->components < 2)
        return;
    // Only as many vertices as every stream holds.
    const std::uint32_t count = std::min(positions->count, coordinates->count);
    if (count < 3 || positions->components < 2)
        return;
    stage.copyTransform(context.vertexStage);
    stage.transform(positions->data, positions->components, coordinates->data, count);
    CGraphicsPrimitive strip = primitive;
    if (strip.indexKind == NoIndices && strip.data + strip.count > count)
        return;
    LabelTriangles::assemble(strip, stage, program);
}

} // namespace tmrender
} // namespace tme
