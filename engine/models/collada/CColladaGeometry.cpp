#include "engine/models/collada/CColladaGeometry.h"

#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace collada {

CColladaMesh::CMeshVertices::~CMeshVertices() = default;

void CColladaMesh::CMeshVertices::readChild(Reader* reader, const char* childName)
{
    if (sameName(childName, "input"))
        inputs.push_back(readNew<CColladaInput>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

SVertexStream* CColladaMesh::CMeshVertices::buildVertexStream(const OwnedList<CColladaSource>& sources)
{
    if (vertexStream)
        return vertexStream.get();
    const SVectorStream* positions = nullptr;
    const SVectorStream* normals = nullptr;
    const SVectorStream* coordinates = nullptr;
    const SParamStream* parameters = nullptr;
    std::uint32_t format = 0;
    for (const Owned<CColladaInput>& input : inputs) {
        CColladaSource* source = input->resolve(sources);
        if (!source)
            continue;
        if (input->semantic == CColladaInput::Position && !positions) {
            positions = source->getVectorStream();
            if (positions && positions->components == 3)
                format |= VertexHasZ;
        } else if (input->semantic == CColladaInput::Normal && !normals) {
            normals = source->getVectorStream();
            if (normals)
                format |= VertexHasNormal;
        } else if (input->semantic == CColladaInput::Texcoord && !coordinates) {
            coordinates = source->getVectorStream();
            if (coordinates)
                format |= VertexHasTexCoords;
        } else if (input->semantic == CColladaInput::Uv && !parameters) {
            parameters = source->getParamStream();
            if (parameters)
                format |= VertexHasByte;
        }
    }
    if (!positions || positions->count == 0)
        return nullptr;
    const std::uint32_t n = positions->count;
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->allocate(n, format);
    // Copies up to `wanted` floats of element i of `from` to `to`; what it lacks is 0.
    const auto put = [](std::uint8_t*& to, const SVectorStream* from, std::uint32_t i, std::uint32_t wanted) {
        float values[3] = {0.0f, 0.0f, 0.0f};
        if (i < from->count)
            for (std::uint32_t c = 0; c < wanted && c < from->components; ++c)
                values[c] = from->data[std::size_t(i) * from->components + c];
        std::memcpy(to, values, wanted * sizeof(float));
        to += wanted * sizeof(float);
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint8_t* to = stream->data + std::size_t(i) * stream->stride;
        put(to, positions, i, positions->components == 3 ? 3 : 2);
        if (coordinates)
            put(to, coordinates, i, 2);
        if (normals)
            put(to, normals, i, 3);
        if (parameters)
            *to = i < parameters->count ? parameters->values[std::size_t(i) * parameters->elementSize] : 0;
    }
    vertexStream = stream;
    return stream.get();
}

CColladaMesh::CColladaMesh(CColladaRoot* document, CColladaElement* parent, std::int32_t kind)
    : CColladaElementWithExtra(document, parent)
    , kind(kind)
{
}

CColladaMesh::~CColladaMesh() = default;

void CColladaMesh::readChild(Reader* reader, const char* childName)
{
    struct PrimitiveName
    {
        const char* name;
        std::int32_t kind;
    };
    static const PrimitiveName kPrimitives[] = {{"lines", CColladaPrimitive::Lines},
                                                {"linestrips", CColladaPrimitive::LineStrips},
                                                {"triangles", CColladaPrimitive::Triangles},
                                                {"trifans", CColladaPrimitive::TriFans},
                                                {"tristrips", CColladaPrimitive::TriStrips}};
    if (sameName(childName, "source")) {
        sources.push_back(readNew<CColladaSource>(reader));
        return;
    }
    if (sameName(childName, "vertices") || sameName(childName, "control_vertices")) {
        readFirst(reader, vertices);
        return;
    }
    for (const PrimitiveName& primitive : kPrimitives)
        if (sameName(childName, primitive.name)) {
            primitives.push_back(readNew<CColladaPrimitive>(reader, primitive.kind));
            return;
        }
    if (sameName(childName, "polygons"))
        primitives.push_back(readNew<CColladaPolygons>(reader));
    else if (sameName(childName, "polylist"))
        primitives.push_back(readNew<CColladaPolylist>(reader));
    else
        CColladaElementWithExtra::readChild(reader, childName);
}

CModelMesh* CColladaMesh::buildModelMesh(CModelScene& scene, const char* meshName, bool outline)
{
    if (!vertices || sources.empty())
        return nullptr;
    boost::intrusive_ptr<CModelMesh> mesh(new CModelMesh(meshName, std::uint32_t(primitives.size())));
    const SVertexStream* meshVertices = vertices->buildVertexStream(sources);
    SDrawnVertices drawn;
    drawn.marks.assign(meshVertices ? meshVertices->count : 0, 0);
    for (const Owned<CColladaPrimitive>& primitive : primitives)
        mesh->addPrimitive(primitive->buildModelPrimitive(scene, meshVertices, sources, outline, drawn).get());
    // Every corner copies a mesh vertex: the footprint needs each drawn vertex once.
    if (meshVertices && drawn.shared)
        mesh->computeOutline(*meshVertices, drawn.marks);
    else
        mesh->computeOutline();
    scene.addMesh(mesh.get());
    return mesh.get();
}

CColladaGeometry::~CColladaGeometry() = default;

void CColladaGeometry::readChild(Reader* reader, const char* childName)
{
    static const char* const kMeshes[] = {"mesh", "convex_mesh", "spline"};
    for (std::int32_t kind = 0; kind < 3; ++kind)
        if (sameName(childName, kMeshes[kind])) {
            readFirst(reader, mesh, kind);
            return;
        }
    CColladaElementWithExtra::readChild(reader, childName);
}

void CColladaGeometryLibrary::buildMeshes(CModelScene& scene, bool outline)
{
    std::vector<CModelMesh*> grounded;
    CModelMesh* lowest = nullptr;
    float lowestZ = tmmath::hardfloat::real32_t::Max;
    for (const Owned<CColladaGeometry>& geometry : items) {
        if (!geometry->mesh)
            continue;
        CModelMesh* mesh = geometry->mesh->buildModelMesh(scene, geometry->id.c_str(), outline);
        if (!mesh)
            continue;
        if (mesh->bottomZ <= 0.0f)
            grounded.push_back(mesh);
        if (mesh->bottomZ < lowestZ) {
            lowestZ = mesh->bottomZ;
            lowest = mesh;
        }
    }
    if (!grounded.empty())
        for (CModelMesh* mesh : grounded)
            mesh->setAlwaysVisible();
    else if (lowest)
        lowest->setAlwaysVisible();
}

} // namespace collada
} // namespace tmrender
} // namespace tme
