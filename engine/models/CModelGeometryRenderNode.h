#pragma once

#include "engine/data/SharedStream.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/SColorStream.h"

#include <boost/intrusive_ptr.hpp>

namespace tme {
namespace tmrender {

class IMaterialRenderNode;

// Draws the faces of one model primitive with its material: through the renderer (textured when
// it has texture coordinates, else per-vertex coloured when it has colours, else nothing), or in
// software as opaque, depth-tested triangles whose colour is the material's first (else the
// target's first) scaled by the material's 8-bit texture; a primitive without a usable texture is
// drawn flat in that colour. Software drawing needs a target with a depth plane. Faces are culled
// when the positions have z. Indices outside the positions are passed over.
class CModelGeometryRenderNode : public ISpecialRenderNode
{
public:
    // Copies `faces` (its index array too) and holds `positions` (not null).
    CModelGeometryRenderNode(const CGraphicsPrimitive& faces, SVertexStream* positions);
    ~CModelGeometryRenderNode() override;

    // Counts the new node before dropping the old one.
    void setMaterial(IMaterialRenderNode* node);
    // Each holds the stream; an array already made from the old stream stays in use.
    void setNormals(SVectorStream* stream) { normals = stream; }
    void setTextureCoordinates(SVectorStream* stream) { textureCoordinates = stream; }
    void setColors(SColorStream* stream) { colors = stream; }

    // Copies of every stream and of the faces; no material, no arrays.
    CModelGeometryRenderNode* clone() const override;
    void draw(IRender* renderer) override;
    void drawSoftware(CBRRenderContext& context) override;

    SOwnedPrimitive faces;
    StreamRef<SVertexStream> positions;
    StreamRef<SVectorStream> normals;
    StreamRef<SVectorStream> textureCoordinates;
    StreamRef<SColorStream> colors;
    IMaterialRenderNode* material = nullptr; // one render-node count
    boost::intrusive_ptr<glesv2::IVertexAttribArray> positionArray;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> textureCoordinateArray;
    boost::intrusive_ptr<glesv2::IVertexAttribArray> colorArray;
};

// The render node of a primitive that draws from its mesh's shared vertices: it keeps the
// primitive's index record and material and draws nothing.
class CModelPrimitiveRenderNode : public ISpecialRenderNode
{
public:
    explicit CModelPrimitiveRenderNode(const CGraphicsPrimitive& indices);
    ~CModelPrimitiveRenderNode() override;

    // Counts the new node before dropping the old one.
    void setMaterial(IMaterialRenderNode* node);
    // The same indices (copied again) and material.
    CModelPrimitiveRenderNode* clone() const override;
    void draw(IRender*) override {}
    void drawSoftware(CBRRenderContext&) override {}

    SOwnedPrimitive indices;
    IMaterialRenderNode* material = nullptr; // one render-node count
};

} // namespace tmrender
} // namespace tme
