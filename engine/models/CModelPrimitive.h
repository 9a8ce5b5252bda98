#pragma once

#include "engine/data/SharedStream.h"
#include "engine/io/IInterface.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/SColorStream.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

class CModelMaterial;
class CModelOuterEdgesRenderNode;
class IMaterialRenderNode;
class IScenePrimitiveEnumerator;
class ISpecialRenderNode;

// A range that owns its index array (kinds Indices16 and Indices32); the array goes with it.
class SOwnedPrimitive : public CGraphicsPrimitive
{
public:
    SOwnedPrimitive() = default;
    ~SOwnedPrimitive();
    SOwnedPrimitive(const SOwnedPrimitive&) = delete;
    SOwnedPrimitive& operator=(const SOwnedPrimitive&) = delete;

    // Kind NoIndices with these values (an owned array is freed first).
    void setRange(std::int32_t type, std::uint32_t first, std::uint32_t vertexCount);
    // Kind Indices16 owning a copy of `values`.
    void setIndices16(std::int32_t type, const std::vector<std::uint16_t>& values);
    // A copy of `other`: its index array copied (kinds 1 and 2), its other words as they are.
    void copyFrom(const CGraphicsPrimitive& other);

private:
    void FreeIndices();
};

// The geometry of a model primitive read from a model file: the face range over its own
// positions, the optional outer edges (16-bit line indices into the same positions) and the
// vertex streams. Owned by its primitive.
class ModelPrimitiveGeometry
{
public:
    void setPositions(SVertexStream* stream) { positions = stream; }
    void setTextureCoordinates(SVectorStream* stream) { textureCoordinates = stream; }
    void setNormals(SVectorStream* stream) { normals = stream; }
    void setColors(SColorStream* stream) { colors = stream; }
    void setTriangleRange(std::int32_t type, std::uint32_t first, std::uint32_t count)
    {
        triangles.setRange(type, first, count);
    }
    // Takes `record` (may be null); the previous one is destroyed.
    void setEdgeIndices(std::unique_ptr<SOwnedPrimitive> record) { edges = std::move(record); }
    // The faces' render node over the streams, with `material` (may be null); uncounted.
    ISpecialRenderNode* makeGeometryRenderNode(IMaterialRenderNode* material) const;
    // The outline's render node over the positions (without outline when there are no edges).
    CModelOuterEdgesRenderNode* makeOuterEdgesRenderNode(IMaterialRenderNode* material) const;

    SOwnedPrimitive triangles;
    std::unique_ptr<SOwnedPrimitive> edges;
    StreamRef<SVertexStream> positions;
    StreamRef<SVectorStream> textureCoordinates;
    StreamRef<SVectorStream> normals;
    StreamRef<SColorStream> colors;
};

// One set of faces of a model mesh with one material: a plain range over the mesh's vertices or
// a geometry record of its own. Read-only once its model is built.
class CModelPrimitive : public IInterface
{
public:
    // The range is kind NoIndices of `type` with first 0 and count 0; `material` may be null.
    CModelPrimitive(std::int32_t type, CModelMaterial* material);
    ~CModelPrimitive() override;

    void setRange(std::int32_t type, std::uint32_t first, std::uint32_t count) { indices.setRange(type, first, count); }
    // Replaces the geometry record (the previous one is destroyed).
    void setGeometry(std::unique_ptr<ModelPrimitiveGeometry> record) { geometry = std::move(record); }
    // Hands the faces to `enumerator`: the geometry record's over its own positions (the
    // enumerator's stream is put back afterwards), else the range over the enumerator's stream.
    bool enumerate(IScenePrimitiveEnumerator* enumerator) const;
    // The render node of the faces with the material's render node: a drawing node over the
    // geometry record, else a node that only keeps the range. Uncounted, never null.
    ISpecialRenderNode* makeGeometryRenderNode() const;
    // The outline render node of the geometry record; null without one.
    CModelOuterEdgesRenderNode* makeOuterEdgesRenderNode() const;

    SOwnedPrimitive indices;
    std::unique_ptr<ModelPrimitiveGeometry> geometry;
    boost::intrusive_ptr<CModelMaterial> material;
};

} // namespace tmrender
} // namespace tme
