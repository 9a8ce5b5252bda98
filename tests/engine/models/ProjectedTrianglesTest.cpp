#include "engine/data/SharedStream.h"
#include "engine/models/SProjectedTriangles.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/ViewGeometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

// Looks straight down: screen (x, −y) for a point, and rays from height 10 straight down; it
// records the triangles it is asked to project, as vertex x values.
struct TopDownViewPort : CSceneViewPort
{
    TopDownViewPort() : CSceneViewPort(10.0f, 96.0f) {}
    int projectToScreen(const tmmath::vector3r& p, tmmath::vector2r& screen) const override
    {
        screen = tmmath::vector2r{p.x, -p.y};
        projected += std::to_string(int(p.x));
        return 1;
    }
    tmmath::ray3r screenToRay(const tmmath::vector2r& s) const override
    {
        return tmmath::ray3r{{s.x, -s.y, 10.0f}, {0.0f, 0.0f, flat ? 0.0f : -1.0f}};
    }
    mutable std::string projected;
    bool flat = false;
};

// Vertices numbered by their x: vertex i is (i, y_i, 1).
StreamRef<SVertexStream> Stream(const std::vector<float>& ys)
{
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->allocate(std::uint32_t(ys.size()), VertexHasZ);
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const float xyz[3] = {float(i), ys[i], 1.0f};
        std::memcpy(stream->data + i * stream->stride, xyz, sizeof xyz);
    }
    return stream;
}

CGraphicsPrimitive Range(std::int32_t mode, std::uint32_t first, std::uint32_t count)
{
    CGraphicsPrimitive range;
    range.mode = mode;
    range.data = first;
    range.count = count;
    return range;
}

} // namespace

TEST(ProjectedTriangles, KeepsViewerFacingTrianglesAndTheirFootprint)
{
    TopDownViewPort view;
    const auto stream = Stream({0, 0, 1});
    SProjectedTriangles kept(7);
    ASSERT_TRUE(kept.build(stream.get(), {Range(Triangles, 0, 3)}, view));
    EXPECT_EQ(kept.tag, 7u);
    EXPECT_EQ(kept.points.size(), 3u);
    ASSERT_EQ(kept.footprint.size(), 3u);
    EXPECT_EQ(kept.footprint[2].x, 2.0f);
    EXPECT_EQ(kept.footprint[2].y, 1.0f);
    EXPECT_EQ(kept.primitive.indexKind, NoIndices);
    EXPECT_EQ(kept.primitive.mode, Triangles);
    EXPECT_EQ(kept.primitive.count, 3u);
    EXPECT_EQ(std::vector<float>(kept.bounds, kept.bounds + 6), (std::vector<float>{0, 0, 1, 2, 1, 1}));

    // Turned away (two corners swapped), lines only, rays along the plane, a vertex outside the
    // stream: nothing kept, zero boxes.
    const auto swapped = Stream({0, 1, 0});
    SProjectedTriangles away(0);
    EXPECT_FALSE(away.build(swapped.get(), {Range(Triangles, 0, 3)}, view));
    EXPECT_EQ(std::vector<float>(away.bounds, away.bounds + 6), std::vector<float>(6, 0.0f));
    SProjectedTriangles lines(0);
    EXPECT_FALSE(lines.build(stream.get(), {Range(Lines, 0, 3), Range(Triangles, 1, 3)}, view));
    TopDownViewPort flat;
    flat.flat = true;
    SProjectedTriangles parallel(0);
    EXPECT_FALSE(parallel.build(stream.get(), {Range(Triangles, 0, 3)}, flat));
}

TEST(ProjectedTriangles, VisitsStripsFansAndQuadStripsInTheirOrder)
{
    struct Case
    {
        std::int32_t mode;
        std::uint32_t count;
        const char* visited; // x of each projected corner, triangle by triangle
    };
    const Case cases[] = {
        {TriangleStrip, 4, "012213"},
        {TriangleFan, 4, "012023"},
        {QuadStrip, 6, "013320235542"},
        {Quads, 4, "012230"},
        {Triangles, 5, "012"}, // an incomplete last group is never read
    };
    for (const Case& c : cases) {
        TopDownViewPort view;
        const auto stream = Stream(std::vector<float>(6, 0.0f));
        SProjectedTriangles triangles(0);
        triangles.build(stream.get(), {Range(c.mode, 0, c.count)}, view);
        EXPECT_EQ(view.projected, c.visited) << c.mode;
    }
}

TEST(ProjectedTriangles, RaysMeetingThePlaneBehindTheirOriginCount)
{
    tmmath::vector3r point{0, 0, 0};
    EXPECT_EQ(intersectRay(tmmath::MapPlane, tmmath::ray3r{{1, 2, -5}, {0, 0, -1}}, point), -1);
    EXPECT_EQ(point.z, 0.0f);
    EXPECT_EQ(point.x, 1.0f);
    EXPECT_EQ(intersectRay(tmmath::MapPlane, tmmath::ray3r{{1, 2, 5}, {0, 0, -2}}, point), 1);
    point = tmmath::vector3r{9, 9, 9};
    EXPECT_EQ(intersectRay(tmmath::MapPlane, tmmath::ray3r{{1, 2, 5}, {1, 0, 0}}, point), 0);
    EXPECT_EQ(point.x, 9.0f);
}
