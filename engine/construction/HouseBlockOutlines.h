#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/CGraphicsPrimitive.h"

#include <boost/polygon/polygon.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

class ISceneViewPort;

// Screen outlines in 16.16 fixed point (a screen value v is v × 65536 truncated toward zero).
using HouseOutline = boost::polygon::polygon_set_data<int>;

// What the outline computation is given of one house block: its 3D vertices and one primitive
// over them (`indices` empty: all vertices in order).
struct HouseBlockInput
{
    std::int32_t sourceIndex = 0;
    std::int32_t mode = Triangles;
    std::vector<std::uint32_t> indices;
    std::vector<tmmath::vector3r> vertices;
};

// One block as the current view sees it. `primitive` indexes `vertices` and `projectedPoints`;
// with indices it points into `indices`, which the block owns.
struct ProjectedHouseBlock
{
    explicit ProjectedHouseBlock(const HouseBlockInput& input) : sourceIndex(input.sourceIndex) {}
    ProjectedHouseBlock(const ProjectedHouseBlock&) = delete;
    ProjectedHouseBlock& operator=(const ProjectedHouseBlock&) = delete;

    std::int32_t sourceIndex;
    CGraphicsPrimitive primitive;
    std::vector<std::uint32_t> indices;
    std::vector<tmmath::vector3r> vertices;
    std::vector<tmmath::vector2r> projectedPoints;
    tmmath::rect2r bounds;
};

// Fills the block from its input and projects its vertices to the screen. False (the block is
// left out) for a block without vertices, with an index past them, with a non-finite vertex, or
// with a vertex behind the camera.
bool fillProjectedHouseBlock(ProjectedHouseBlock& block, const HouseBlockInput& input, const ISceneViewPort& viewport);

// Calls `visit` with the vertex numbers of each triangle of the primitive, in drawing order
// (lists, strips, fans, quads and quad strips; points and lines have none). False as soon as
// `visit` answers false.
bool forEachTriangle(const CGraphicsPrimitive& primitive,
                     const std::function<bool(std::uint32_t, std::uint32_t, std::uint32_t)>& visit);

// The outlines of one block: all it covers on the screen, and the part of it that no block
// drawn after it covers.
struct HouseBlockOutlines
{
    HouseOutline fullOutline;
    HouseOutline visibleOutline;
};

// The house blocks of a view in drawing order (a later block is drawn over an earlier one).
// Not locked; the viewport must outlive the list.
class ProjectedHouseBlockList
{
public:
    explicit ProjectedHouseBlockList(const ISceneViewPort* viewport) : viewport(viewport) {}

    // Replaces the blocks by those of the inputs, in order, leaving out the rejected ones.
    void build(const std::vector<HouseBlockInput>& inputs);
    void clear() { blocks.clear(); }
    // The outlines of block `position` (of the list after rejection); std::out_of_range past it.
    void computeOutlines(std::size_t position, HouseBlockOutlines& result) const;

    const ISceneViewPort* viewport;
    std::vector<std::unique_ptr<ProjectedHouseBlock>> blocks;
};

// The full screen outline of one block: the union of its triangles.
HouseOutline houseBlockOutline(const ProjectedHouseBlock& block);

} // namespace tmrender
} // namespace tme
