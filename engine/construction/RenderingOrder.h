#pragma once

#include "engine/io/tmMath.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class CameraProjection;
class ISceneNode;
class ISceneViewPort;

// One 3D object to order: its footprint on the map plane and the height of its top.
struct DependenceItem
{
    std::vector<tmmath::vector2r> outline;
    float height = 0.0f;
};

namespace RenderingOrder {

// Which object lies behind which: an edge A → B says A is drawn before B. Vertices and edges
// are appended only; the record addVertex answers stays valid until the next addVertex. Sorted
// once.
class DependenceGraph
{
public:
    struct VertexRecord
    {
        std::uint32_t inDegree = 0;
        std::uint32_t item = 0;
        std::uint32_t firstEdge = 0;
        std::uint32_t outDegree = 0;
    };

    // Appends a vertex whose edges follow the previous vertex's.
    VertexRecord& addVertex(std::uint32_t item, std::uint32_t inDegree);
    void addEdge(std::uint32_t target) { edges.push_back(target); }

    // Every vertex once, in drawing order: Kahn's order; a cycle is broken at the waiting vertex
    // with the largest out-degree minus in-degree (the lowest on ties); `lastVertex` goes last.
    std::vector<std::uint32_t> sortVertices();

    boost::optional<std::uint32_t> lastVertex;
    std::vector<VertexRecord> vertices;
    std::vector<std::uint32_t> edges;
};

} // namespace RenderingOrder

// The graph of the items' depth relations as the camera sees them; items are compared only
// when they share a cell of the screen grid (one cell below 501 items).
boost::shared_ptr<RenderingOrder::DependenceGraph> buildDependenceGraph(const std::vector<DependenceItem>& items,
                                                                        const CameraProjection& projection);

// Appends `nodes` to `out` back to front for the viewport's camera. Nodes without a footprint
// (neither extruded primitive sets nor model meshes) come first, in their order; null entries are
// left out.
void orderByDepth(const ISceneViewPort& viewport, const std::vector<ISceneNode*>& nodes, std::vector<ISceneNode*>& out);

} // namespace tmrender
} // namespace tme
