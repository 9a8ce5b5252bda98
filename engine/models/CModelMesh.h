#pragma once

#include "engine/data/SharedStream.h"
#include "engine/io/IInterface.h"
#include "engine/io/tmMath.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class CModelPrimitive;
class ISceneNode;

// A named mesh of a model: its primitives, and what the map needs to place and cull it without
// its triangles: the footprint (convex hull of the vertices seen from above, counter-clockwise
// with y up), its bounding rectangle and the lowest and highest z. Read-only once its model is
// built; the reader calls addPrimitive, then computeOutline.
class CModelMesh : public IInterface
{
public:
    // Room for `primitiveCount` primitives is reserved.
    CModelMesh(const char* name, std::uint32_t primitiveCount);
    ~CModelMesh() override;

    // Appends a reference; a null primitive is ignored.
    void addPrimitive(CModelPrimitive* primitive);
    // Recomputes outline, bounds, topZ and bottomZ from the vertices the primitives draw.
    // Indices outside their stream are passed over.
    void computeOutline();
    // The same from the vertices of `vertices` whose mark in `drawn` is set, for a reader whose
    // primitives all draw copies of these vertices.
    void computeOutline(const SVertexStream& vertices, const std::vector<std::uint8_t>& drawn);
    void setAlwaysVisible() { alwaysVisible = true; }
    // Appends a mesh scene node of this mesh, with one primitive node per primitive, to `parent`.
    void createSceneNode(ISceneNode* parent);
    SVertexStream* vertexStream() const { return vertexStream_.get(); }

    std::string name;
    std::vector<boost::intrusive_ptr<CModelPrimitive>> primitives;
    float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // minX, minY, maxX, maxY
    std::vector<tmmath::vector2r> outline;
    float topZ = 0.0f;                             // never below 0
    float bottomZ = tmmath::hardfloat::real32_t::Max; // the largest float without vertices
    bool alwaysVisible = false;

private:
    // Shared by primitives without a stream of their own; the reader's meshes have none.
    StreamRef<SVertexStream> vertexStream_;
};

} // namespace tmrender
} // namespace tme
