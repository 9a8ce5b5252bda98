// House block outlines: the triangles of a block's primitive, its screen outline in 16.16 fixed
// point and the part of it the later blocks leave visible.
#include "tests/engine/data/TopDownView.h"

#include "engine/construction/HouseBlockOutlines.h"
#include "engine/scene/CSceneViewPort.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace tme::tmrender;

namespace house_outline_test {

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> trianglesOf(std::int32_t mode, const std::vector<std::uint32_t>& indices,
                                  std::int32_t kind = Indices32)
{
    CGraphicsPrimitive primitive;
    primitive.indexKind = kind;
    primitive.mode = mode;
    primitive.data = reinterpret_cast<std::uintptr_t>(indices.data());
    primitive.count = std::uint32_t(indices.size());
    std::vector<Triangle> out;
    forEachTriangle(primitive, [&out](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out.push_back({a, b, c});
        return true;
    });
    return out;
}

// A block of screen points drawn as one triangle fan over them.
std::unique_ptr<ProjectedHouseBlock> fanBlock(std::vector<tmmath::vector2r> points, std::int32_t mode = TriangleFan)
{
    std::unique_ptr<ProjectedHouseBlock> block(new ProjectedHouseBlock(HouseBlockInput()));
    block->primitive.mode = mode;
    block->primitive.count = std::uint32_t(points.size());
    const float largest = std::numeric_limits<float>::max();
    block->bounds = {largest, largest, -largest, -largest};
    for (const tmmath::vector2r& p : points) {
        block->bounds.minX = std::min(block->bounds.minX, p.x);
        block->bounds.minY = std::min(block->bounds.minY, p.y);
        block->bounds.maxX = std::max(block->bounds.maxX, p.x);
        block->bounds.maxY = std::max(block->bounds.maxY, p.y);
    }
    block->projectedPoints = std::move(points);
    return block;
}

std::unique_ptr<ProjectedHouseBlock> square(float x0, float y0, float x1, float y1)
{
    return fanBlock({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

double areaInPixels(const HouseOutline& outline)
{
    return double(boost::polygon::area(outline)) / (65536.0 * 65536.0);
}

} // namespace house_outline_test

using namespace house_outline_test;

TEST(HouseBlockOutlines, EachPrimitiveKindGivesItsTriangles)
{
    struct Case
    {
        std::int32_t mode;
        std::vector<std::uint32_t> indices;
        std::vector<Triangle> triangles;
    } cases[] = {
        {Triangles, {0, 1, 2, 3, 4, 5, 6}, {{0, 1, 2}, {3, 4, 5}}},
        {TriangleStrip, {0, 1, 2, 3}, {{0, 1, 2}, {2, 1, 3}}},
        {TriangleStrip, {0, 1}, {}},
        {TriangleFan, {9, 1, 2, 3}, {{9, 1, 2}, {9, 2, 3}}},
        {Quads, {0, 1, 2, 3, 4, 5}, {{0, 1, 2}, {2, 3, 0}}},
        {QuadStrip, {0, 1, 2, 3}, {{0, 1, 3}, {3, 2, 0}}},
        {QuadStrip, {0, 1, 2}, {}},
        {Lines, {0, 1, 2, 3}, {}},
        {LineStrip, {0, 1, 2, 3}, {}},
        {Points, {0, 1, 2}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trianglesOf(c.mode, c.indices), c.triangles) << c.mode;

    // Consecutive vertices from `first`, 16-bit indices, and an unknown index kind.
    CGraphicsPrimitive range;
    range.mode = Triangles;
    range.data = 5;
    range.count = 3;
    std::vector<Triangle> seen;
    forEachTriangle(range, [&seen](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        seen.push_back({a, b, c});
        return true;
    });
    EXPECT_EQ(seen, (std::vector<Triangle>{{5, 6, 7}}));
    const std::vector<std::uint16_t> shorts = {4, 5, 6};
    range.indexKind = Indices16;
    range.data = reinterpret_cast<std::uintptr_t>(shorts.data());
    seen.clear();
    forEachTriangle(range, [&seen](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        seen.push_back({a, b, c});
        return false;
    });
    EXPECT_EQ(seen, (std::vector<Triangle>{{4, 5, 6}}));
    EXPECT_TRUE(trianglesOf(Triangles, {0, 1, 2}, 7).empty());
}

TEST(HouseBlockOutlines, LaterBlocksCoverTheEarlierOnes)
{
    ProjectedHouseBlockList list(nullptr);
    list.blocks.push_back(square(0, 0, 10, 10));
    list.blocks.push_back(square(5, 5, 15, 15));
    list.blocks.push_back(square(100, 100, 110, 110));
    list.blocks.push_back(square(10, 0, 20, 4)); // touches the first along its edge

    HouseBlockOutlines first, second, last;
    list.computeOutlines(0, first);
    list.computeOutlines(1, second);
    list.computeOutlines(3, last);
    EXPECT_DOUBLE_EQ(areaInPixels(first.fullOutline), 100.0);
    EXPECT_DOUBLE_EQ(areaInPixels(first.visibleOutline), 75.0);
    EXPECT_DOUBLE_EQ(areaInPixels(second.visibleOutline), 100.0);
    EXPECT_DOUBLE_EQ(areaInPixels(last.fullOutline), areaInPixels(last.visibleOutline))
        << "the last block is covered by nothing";
    HouseBlockOutlines none;
    EXPECT_THROW(list.computeOutlines(4, none), std::out_of_range);
}

TEST(HouseBlockOutlines, WindingAndLinesDoNotMatter)
{
    ProjectedHouseBlockList list(nullptr);
    list.blocks.push_back(fanBlock({{0, 0}, {0, 10}, {10, 10}, {10, 0}})); // clockwise on the screen
    list.blocks.push_back(fanBlock({{0, 0}, {10, 0}, {10, 10}}, LineStrip));
    HouseBlockOutlines clockwise, line;
    list.computeOutlines(0, clockwise);
    list.computeOutlines(1, line);
    EXPECT_DOUBLE_EQ(areaInPixels(clockwise.visibleOutline), 100.0);
    EXPECT_TRUE(line.fullOutline.empty());
    EXPECT_TRUE(line.visibleOutline.empty());
}

TEST(HouseBlockOutlines, ScreenValuesAreTruncatedTowardZero)
{
    ProjectedHouseBlockList list(nullptr);
    const float step = 1.0f / 65536.0f;
    list.blocks.push_back(
        fanBlock({{-0.5f * step, -0.9f * step}, {2.99999f * step, 0}, {2.99999f * step, 8 * step}, {0, 8 * step}}));
    HouseBlockOutlines outlines;
    list.computeOutlines(0, outlines);
    boost::polygon::rectangle_data<int> box;
    ASSERT_TRUE(boost::polygon::extents(box, outlines.fullOutline));
    EXPECT_EQ(boost::polygon::xl(box), 0);
    EXPECT_EQ(boost::polygon::yl(box), 0);
    EXPECT_EQ(boost::polygon::xh(box), 2);
    EXPECT_EQ(boost::polygon::yh(box), 8);
}

TEST(HouseBlockOutlines, TheListKeepsTheBlocksTheViewCanProject)
{
    top_down_view::TestView camera;
    top_down_view::look_down_on(camera, 0, 0, 4 * 65536.0f, 4 * 65536.0f, 100000);
    CSceneViewPort viewport(655360.0f, 96.0f);
    viewport.updateFromCamera(camera, tmmath::IdentityMatrix);

    const std::vector<tmmath::vector3r> roof = {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
    std::vector<HouseBlockInput> inputs(5);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].sourceIndex = std::int32_t(i);
        inputs[i].mode = TriangleFan;
        inputs[i].vertices = roof;
    }
    inputs[1].indices = {0, 1, 4};           // an index past the vertices
    inputs[2].vertices[1].x = std::nanf(""); // not a number
    inputs[3].vertices.clear();              // nothing
    inputs[4].vertices[2].z = 1e9f;          // behind the camera
    inputs[4].indices = {0, 1, 2, 3};

    ProjectedHouseBlockList list(&viewport);
    list.build(inputs);
    ASSERT_EQ(list.blocks.size(), 1u);
    EXPECT_EQ(list.blocks[0]->sourceIndex, 0);
    const ProjectedHouseBlock& block = *list.blocks[0];
    EXPECT_LT(block.bounds.minX, block.bounds.maxX);
    EXPECT_LT(block.bounds.minY, block.bounds.maxY);
    HouseBlockOutlines outlines;
    list.computeOutlines(0, outlines);
    const double width = block.bounds.maxX - block.bounds.minX, height = block.bounds.maxY - block.bounds.minY;
    EXPECT_NEAR(areaInPixels(outlines.fullOutline), width * height, (width + height) * 0.01);

    list.build({});
    EXPECT_TRUE(list.blocks.empty());
}
