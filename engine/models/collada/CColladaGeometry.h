#pragma once

#include "engine/models/collada/CColladaPrimitive.h"

namespace tme {
namespace tmrender {

class CModelMesh;

namespace collada {

// "mesh", "convex_mesh" and "spline": sources, the vertices element and the primitives.
class CColladaMesh : public CColladaElementWithExtra
{
public:
    // "vertices" and "control_vertices": the inputs of the mesh vertex stream.
    class CMeshVertices : public CColladaElementWithExtra
    {
    public:
        using CColladaElementWithExtra::CColladaElementWithExtra;
        ~CMeshVertices() override;
        void readChild(Reader* reader, const char* childName) override;
        // The interleaved vertices (position, then texture coordinates, normal and parameter
        // byte when their inputs give streams), made on the first call that can; null without a
        // position stream. Values a shorter stream lacks are 0.
        SVertexStream* buildVertexStream(const OwnedList<CColladaSource>& sources);

        OwnedList<CColladaInput> inputs;
        StreamRef<SVertexStream> vertexStream;
    };

    enum Kind : std::int32_t { Mesh = 0, ConvexMesh = 1, Spline = 2 };
    CColladaMesh(CColladaRoot* document, CColladaElement* parent, std::int32_t kind);
    ~CColladaMesh() override;
    void readChild(Reader* reader, const char* childName) override;
    // A new mesh named `meshName`, added to the scene; null without vertices or sources.
    CModelMesh* buildModelMesh(CModelScene& scene, const char* meshName, bool outline);

    const std::int32_t kind;
    Owned<CMeshVertices> vertices;
    OwnedList<CColladaSource> sources;
    OwnedList<CColladaPrimitive> primitives;
};

// "geometry": its first mesh, convex mesh or spline.
class CColladaGeometry : public CColladaElementWithExtra
{
public:
    using CColladaElementWithExtra::CColladaElementWithExtra;
    ~CColladaGeometry() override;
    void readChild(Reader* reader, const char* childName) override;

    Owned<CColladaMesh> mesh;
};

class CColladaGeometryLibrary : public CColladaLibrary<CColladaGeometry>
{
public:
    CColladaGeometryLibrary(CColladaRoot* document, CColladaElement* parent)
        : CColladaLibrary<CColladaGeometry>(document, parent, "geometry")
    {
    }
    // One model mesh per geometry with a mesh, named by the geometry's id; then the meshes that
    // reach down to height 0 (or else the lowest one) are kept visible at every scale.
    void buildMeshes(CModelScene& scene, bool outline);
};

} // namespace collada
} // namespace tmrender
} // namespace tme
