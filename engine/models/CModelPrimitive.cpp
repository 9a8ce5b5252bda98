#include "engine/models/CModelPrimitive.h"

#include "engine/models/CModelGeometryRenderNode.h"
#include "engine/models/CModelOuterEdgesRenderNode.h"
#include "engine/models/CModelScene.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"

#include <algorithm>

namespace tme {
namespace tmrender {

SOwnedPrimitive::~SOwnedPrimitive()
{
    FreeIndices();
}

void SOwnedPrimitive::FreeIndices()
{
    if (indexKind == Indices16)
        delete[] reinterpret_cast<std::uint16_t*>(data);
    else if (indexKind == Indices32)
        delete[] reinterpret_cast<std::uint32_t*>(data);
    indexKind = NoIndices;
    data = 0;
    count = 0;
}

void SOwnedPrimitive::setRange(std::int32_t type, std::uint32_t first, std::uint32_t vertexCount)
{
    FreeIndices();
    mode = type;
    data = first;
    count = vertexCount;
}

void SOwnedPrimitive::setIndices16(std::int32_t type, const std::vector<std::uint16_t>& values)
{
    std::uint16_t* fresh = new std::uint16_t[std::max<std::size_t>(values.size(), 1)];
    std::copy(values.begin(), values.end(), fresh);
    FreeIndices();
    indexKind = Indices16;
    mode = type;
    data = reinterpret_cast<std::uintptr_t>(fresh);
    count = std::uint32_t(values.size());
}

void SOwnedPrimitive::copyFrom(const CGraphicsPrimitive& other)
{
    std::uintptr_t copied = other.data;
    if (other.indexKind == Indices16) {
        std::uint16_t* fresh = new std::uint16_t[std::max<std::uint32_t>(other.count, 1)];
        std::copy(other.indices16(), other.indices16() + other.count, fresh);
        copied = reinterpret_cast<std::uintptr_t>(fresh);
    } else if (other.indexKind == Indices32) {
        std::uint32_t* fresh = new std::uint32_t[std::max<std::uint32_t>(other.count, 1)];
        std::copy(other.indices32(), other.indices32() + other.count, fresh);
        copied = reinterpret_cast<std::uintptr_t>(fresh);
    }
    FreeIndices();
    indexKind = other.indexKind;
    mode = other.mode;
    data = copied;
    count = other.count;
    flags = other.flags;
}

CModelPrimitive::CModelPrimitive(std::int32_t type, CModelMaterial* material)
    : material(material)
{
    indices.mode = type;
}

CModelPrimitive::~CModelPrimitive() = default;

ISpecialRenderNode* ModelPrimitiveGeometry::makeGeometryRenderNode(IMaterialRenderNode* material) const
{
    CModelGeometryRenderNode* node = new CModelGeometryRenderNode(triangles, positions.get());
    node->setMaterial(material);
    node->setNormals(normals.get());
    node->setTextureCoordinates(textureCoordinates.get());
    node->setColors(colors.get());
    return node;
}

CModelOuterEdgesRenderNode* ModelPrimitiveGeometry::makeOuterEdgesRenderNode(IMaterialRenderNode* material) const
{
    CModelOuterEdgesRenderNode* node = new CModelOuterEdgesRenderNode(positions.get());
    node->setMaterial(material);
    node->setOutline(edges.get());
    return node;
}

bool CModelPrimitive::enumerate(IScenePrimitiveEnumerator* enumerator) const
{
    if (!geometry)
        return enumerator->addPrimitive(&indices);
    SVertexStream* saved = enumerator->vertexStream();
    const StreamRef<SVertexStream> held(saved);
    enumerator->setVertexStream(geometry->positions.get());
    const bool result = enumerator->addPrimitive(&geometry->triangles);
    enumerator->setVertexStream(saved);
    return result;
}

ISpecialRenderNode* CModelPrimitive::makeGeometryRenderNode() const
{
    IMaterialRenderNode* renderNode = material ? material->getRenderNode() : nullptr;
    if (geometry)
        return geometry->makeGeometryRenderNode(renderNode);
    CModelPrimitiveRenderNode* node = new CModelPrimitiveRenderNode(indices);
    node->setMaterial(renderNode);
    return node;
}

CModelOuterEdgesRenderNode* CModelPrimitive::makeOuterEdgesRenderNode() const
{
    return geometry ? geometry->makeOuterEdgesRenderNode(material ? material->getRenderNode() : nullptr) : nullptr;
}

} // namespace tmrender
} // namespace tme
