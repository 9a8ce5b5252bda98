#include "engine/construction/HouseBlockOutlines.h"

#include "engine/scene/ISceneViewPort.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {
namespace gtl = boost::polygon;

// A screen value in 16.16 fixed point, truncated toward zero; values past the 32-bit range
// saturate.
int toFixed(float value)
{
    const float scaled = value * 65536.0f;
    if (scaled >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

bool isFinite(const tmmath::vector3r& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool overlaps(const tmmath::rect2r& a, const tmmath::rect2r& b)
{
    return a.maxX >= b.minX && a.maxY >= b.minY && a.minX <= b.maxX && a.minY <= b.maxY;
}
} // namespace

bool fillProjectedHouseBlock(ProjectedHouseBlock& block, const HouseBlockInput& input, const ISceneViewPort& viewport)
{
    if (input.vertices.empty())
        return false;
    for (const tmmath::vector3r& vertex : input.vertices)
        if (!isFinite(vertex))
            return false;
    for (std::uint32_t index : input.indices)
        if (index >= input.vertices.size())
            return false;
    block.vertices = input.vertices;
    block.indices = input.indices;
    block.primitive.mode = input.mode;
    if (block.indices.empty()) {
        block.primitive.indexKind = NoIndices;
        block.primitive.data = 0;
        block.primitive.count = std::uint32_t(block.vertices.size());
    } else {
        block.primitive.indexKind = Indices32;
        block.primitive.data = reinterpret_cast<std::uintptr_t>(block.indices.data());
        block.primitive.count = std::uint32_t(block.indices.size());
    }
    block.projectedPoints.resize(block.vertices.size());
    const float largest = std::numeric_limits<float>::max();
    block.bounds = tmmath::rect2r{largest, largest, -largest, -largest};
    for (std::size_t i = 0; i < block.vertices.size(); ++i) {
        tmmath::vector2r& screen = block.projectedPoints[i];
        if (viewport.projectToScreen(block.vertices[i], screen) == 2)
            return false;
        block.bounds.minX = std::min(block.bounds.minX, screen.x);
        block.bounds.minY = std::min(block.bounds.minY, screen.y);
        block.bounds.maxX = std::max(block.bounds.maxX, screen.x);
        block.bounds.maxY = std::max(block.bounds.maxY, screen.y);
    }
    return true;
}

bool forEachTriangle(const CGraphicsPrimitive& primitive,
                     const std::function<bool(std::uint32_t, std::uint32_t, std::uint32_t)>& visit)
{
    if (primitive.indexKind != NoIndices && primitive.indexKind != Indices32 && primitive.indexKind != Indices16)
        return true;
    const std::uint32_t n = primitive.count;
    const auto v = [&primitive](std::uint32_t k) -> std::uint32_t {
        if (primitive.indexKind == Indices32)
            return primitive.indices32()[k];
        if (primitive.indexKind == Indices16)
            return primitive.indices16()[k];
        return std::uint32_t(primitive.data) + k;
    };
    switch (primitive.mode) {
    case Triangles:
        for (std::uint32_t t = 0; t + 2 < n; t += 3)
            if (!visit(v(t), v(t + 1), v(t + 2)))
                return false;
        return true;
    case TriangleStrip:
        for (std::uint32_t k = 0; k + 2 < n; ++k) {
            const bool ok = k % 2 == 0 ? visit(v(k), v(k + 1), v(k + 2)) : visit(v(k + 1), v(k), v(k + 2));
            if (!ok)
                return false;
        }
        return true;
    case TriangleFan:
        for (std::uint32_t k = 1; k + 1 < n; ++k)
            if (!visit(v(0), v(k), v(k + 1)))
                return false;
        return true;
    case Quads:
        for (std::uint32_t q = 0; q + 3 < n; q += 4)
            if (!visit(v(q), v(q + 1), v(q + 2)) || !visit(v(q + 2), v(q + 3), v(q)))
                return false;
        return true;
    case QuadStrip:
        for (std::uint32_t k = 0; k + 3 < n; k += 2)
            if (!visit(v(k), v(k + 1), v(k + 3)) || !visit(v(k + 3), v(k + 2), v(k)))
                return false;
        return true;
    default:
        return true;
    }
}

HouseOutline houseBlockOutline(const ProjectedHouseBlock& block)
{
    HouseOutline outline;
    const std::vector<tmmath::vector2r>& points = block.projectedPoints;
    forEachTriangle(block.primitive, [&outline, &points](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (a >= points.size() || b >= points.size() || c >= points.size())
            return true;
        const gtl::point_data<int> corners[3] = {{toFixed(points[a].x), toFixed(points[a].y)},
                                                 {toFixed(points[b].x), toFixed(points[b].y)},
                                                 {toFixed(points[c].x), toFixed(points[c].y)}};
        gtl::polygon_data<int> triangle;
        triangle.set(corners, corners + 3);
        outline.insert(triangle);
        return true;
    });
    outline.clean();
    return outline;
}

void ProjectedHouseBlockList::build(const std::vector<HouseBlockInput>& inputs)
{
    clear();
    blocks.reserve(inputs.size());
    for (const HouseBlockInput& input : inputs) {
        std::unique_ptr<ProjectedHouseBlock> block(new ProjectedHouseBlock(input));
        if (viewport && fillProjectedHouseBlock(*block, input, *viewport))
            blocks.push_back(std::move(block));
    }
}

void ProjectedHouseBlockList::computeOutlines(std::size_t position, HouseBlockOutlines& result) const
{
    if (position >= blocks.size())
        throw std::out_of_range("ProjectedHouseBlockList::computeOutlines: no block at that position");
    using namespace boost::polygon::operators;
    const ProjectedHouseBlock& block = *blocks[position];
    HouseOutline full = houseBlockOutline(block);
    HouseOutline visible = full;
    for (std::size_t later = position + 1; later < blocks.size(); ++later)
        if (overlaps(block.bounds, blocks[later]->bounds))
            visible -= houseBlockOutline(*blocks[later]);
    visible.clean();
    result.fullOutline = full;
    result.visibleOutline = visible;
}

} // namespace tmrender
} // namespace tme
