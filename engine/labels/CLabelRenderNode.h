#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/ISurface.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CBRContext;
class CBRPSPATMCI;
class CBRTexturedVertexStage;

// The glyph quads of one placed label: corner positions (two or three floats a vertex), texture
// coordinates into the text font's glyph image and, with a halo, into the halo font's, drawn as
// one triangle strip. Streams are counted; GL arrays are made on the first GL draw and refreshed
// only after a mark-changed call. Its material draws it (the node's own draws do nothing in
// software). Render thread only.
class CLabelRenderNode : public ISpecialRenderNode
{
public:
    CLabelRenderNode() = default;

    // Takes the streams (counted first, so passing the current ones is safe) and draws all
    // `positions`; an empty position stream leaves a node that holds no streams and draws
    // nothing. An array is kept only while its stream keeps its component count.
    void setStreams(SVectorStream* positions, SVectorStream* texCoords);
    void setStreams(SVectorStream* positions, SVectorStream* texCoords, SVectorStream* haloTexCoords);
    // The stream was rewritten in place: the next GL draw uploads it again.
    void markPositionsChanged() { positionsUploaded = 0; }
    void markTexCoordsChanged() { texCoordsUploaded = 0; }
    void markHaloTexCoordsChanged() { haloTexCoordsUploaded = 0; }
    // Drops the GL arrays; the streams stay and the next GL draw makes new arrays.
    void releaseGpuBuffers();

    // A node with its own copies of the streams, no arrays, the same colour index and range.
    ISpecialRenderNode* clone() const override;
    // Draws the strip with the identity model matrix under the material's program and textures.
    void draw(IRender* render) override;
    void drawSoftware(CBRRenderContext&) override {}

    // The software passes: the glyph corners through `context`'s transform into `stage`, then
    // the strip's triangles into `program` with the text (or halo) texture coordinates. Nothing
    // without that stream.
    void drawSoftwareText(const CBRContext& context, CBRTexturedVertexStage& stage, const CBRPSPATMCI& program) const;
    void drawSoftwareHalo(const CBRContext& context, CBRTexturedVertexStage& stage, const CBRPSPATMCI& program) const;

    StreamRef<SVectorStream> positions;
    StreamRef<SVectorStream> texCoords;
    StreamRef<SVectorStream> haloTexCoords; // null without a halo
    CGraphicsPrimitive primitive;
    std::int32_t colorIndex = 0;
    TInterface<glesv2::IVertexAttribArray> positionArray;
    TInterface<glesv2::IVertexAttribArray> texCoordArray;
    TInterface<glesv2::IVertexAttribArray> haloTexCoordArray;
    std::uint8_t positionsUploaded = 0;
    std::uint8_t texCoordsUploaded = 0;
    std::uint8_t haloTexCoordsUploaded = 0;

private:
    void drawPass(const CBRContext& context, CBRTexturedVertexStage& stage, const CBRPSPATMCI& program,
                  const SVectorStream* coordinates) const;
};

} // namespace tmrender
} // namespace tme
