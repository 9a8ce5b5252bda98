#include "engine/scene/GraphicsIdentification.h"
#include "support/IdentifyFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace identify_fakes;

namespace {

using Real = tmmath::hardfloat::real32_t;

// Apex 10 above (cx, cy), looking straight down, half opening 45 degrees: a circle of radius 10
// about (cx, cy) on the map plane.
SIdentifyShape downward_cone(float cx = 0, float cy = 0)
{
    return {{cx, cy, 10}, {0, 0, -1}, 0.5f};
}

struct Outcome
{
    bool hit;
    tmmath::vector3r at;
    float distance;
};

Outcome identify(const SIdentifyShape& shape, SVertexStream* stream, PrimitiveList& list, bool is2D,
                 const float* box = nullptr)
{
    RecordingProcessor processor(shape);
    const bool answer = identifyByShape(processor, 7, 9, IIdentifyProcessor::identified_geometry, stream,
                                        std::ref(list), is2D, box);
    EXPECT_FALSE(answer); // the processor answers false
    if (processor.reports.empty())
        return {false, {0, 0, 0}, 0};
    EXPECT_EQ(processor.reports.size(), 1u);
    const Report& r = processor.reports.front();
    EXPECT_EQ(r.objectId, 7u);
    EXPECT_EQ(r.objectSubId, 9u);
    const float dx = shape.apex.x - r.hitPoint.x, dy = shape.apex.y - r.hitPoint.y, dz = shape.apex.z - r.hitPoint.z;
    EXPECT_FLOAT_EQ(r.eyeDistance, std::sqrt(dx * dx + dy * dy + dz * dz));
    return {true, r.hitPoint, r.distance};
}

} // namespace

TEST(CircleIdentification, PointsSegmentsAndTrianglesByMode)
{
    const struct
    {
        const char* name;
        std::vector<float> coords;
        PrimitiveType mode;
        Outcome expected;
    } cases[] = {
        {"point exactly on the radius", {10, 0}, Points, {false, {0, 0, 0}, 0}},
        {"point just inside", {9.5f, 0}, Points, {true, {9.5f, 0, 0}, 9.5f}},
        {"unknown mode is points", {0, 3}, PrimitiveType(42), {true, {0, 3, 0}, 3}},
        {"nearest of several points", {0, 8, 0, -2, 4, 4}, Points, {true, {0, -2, 0}, 2}},
        {"segment passing by", {-20, 6, 20, 6}, Lines, {true, {0, 6, 0}, 6}},
        {"segment end nearest", {3, 0, 30, 0}, Lines, {true, {3, 0, 0}, 3}},
        {"odd count: last vertex alone is no segment", {-20, -20, -20, 20, 0, 0}, Lines, {false, {0, 0, 0}, 0}},
        {"line loop tests the closing segment", {-20, 5, -20, 30, 20, 5}, LineLoop, {true, {0, 5, 0}, 5}},
        {"line strip does not close", {-20, 5, -20, 30, 20, 5}, LineStrip, {false, {0, 0, 0}, 0}},
        {"loop of one vertex has no segment", {0, 0}, LineLoop, {false, {0, 0, 0}, 0}},
        {"centre inside a triangle", {-5, -5, 5, -5, 0, 5}, Triangles, {true, {0, 0, 0}, 0}},
        {"centre on the line through the first two vertices", {5, 0, 10, 0, 7, 5}, Triangles, {true, {0, 0, 0}, 0}},
        {"incomplete triangle is skipped", {-5, -5, 5, -5}, Triangles, {false, {0, 0, 0}, 0}},
        {"triangle fan", {-30, -30, -20, -30, 20, -5, 0, 20}, TriangleFan, {true, {0, 0, 0}, 0}},
        {"second triangle of a strip", {-30, -5, -30, 5, 10, -5, 10, 5}, TriangleStrip, {true, {0, 0, 0}, 0}},
        {"quad", {-5, -5, 5, -5, 5, 5, -5, 5}, Quads, {true, {0, 0, 0}, 0}},
        {"quad strip", {-5, -5, 5, -5, -5, 5, 5, 5}, QuadStrip, {true, {0, 0, 0}, 0}},
        {"triangle away and no vertex near", {20, 20, 30, 20, 25, 30}, Triangles, {false, {0, 0, 0}, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = make_stream(c.coords);
        PrimitiveList list{{range_primitive(c.mode, 0, stream->count)}};
        const Outcome got = identify(downward_cone(), stream.get(), list, true);
        ASSERT_EQ(got.hit, c.expected.hit);
        if (got.hit) {
            EXPECT_NEAR(got.at.x, c.expected.at.x, 1e-4);
            EXPECT_NEAR(got.at.y, c.expected.at.y, 1e-4);
            EXPECT_EQ(got.at.z, 0.0f);
            EXPECT_NEAR(got.distance, c.expected.distance, 1e-4);
        }
    }
}

TEST(CircleIdentification, ExactHitStopsTheWalk)
{
    const auto stream = make_stream({-5, -5, 5, -5, 0, 5, 1, 1});
    PrimitiveList list{{range_primitive(Triangles, 0, 3), range_primitive(Points, 3, 1)}};
    RecordingProcessor processor(downward_cone());
    int processed = 0;
    auto counting = [&](IScenePrimitiveEnumerator* e) {
        for (const auto& p : list.primitives) {
            ++processed;
            if (!e->addPrimitive(&p))
                return false;
        }
        return true;
    };
    identifyByShape(processor, 1, 2, IIdentifyProcessor::identified_geometry, stream.get(), counting, true, nullptr);
    EXPECT_EQ(processed, 1);
    ASSERT_EQ(processor.reports.size(), 1u);
    EXPECT_EQ(processor.reports[0].distance, 0.0f);
}

TEST(CircleIdentification, VerticesOutsideTheStreamAreNeverRead)
{
    const auto stream = make_stream({3, 0, 50, 50, 60, 60});
    const std::vector<std::uint16_t> far = {1, 2, 999};     // the triangle's third vertex is missing
    const std::vector<std::uint16_t> mixed = {999, 0, 1000}; // only vertex 0 is there
    const struct
    {
        const char* name;
        CGraphicsPrimitive primitive;
        bool hit;
    } cases[] = {
        {"triangle with a missing vertex", indexed_primitive(Triangles, far), false},
        {"points: the present one is tested", indexed_primitive(Points, mixed), true},
        {"range running past the end", range_primitive(Points, 2, 5), false},
        {"range starting past the end", range_primitive(Lines, 3, 2), false},
        {"index list missing", [] {
             CGraphicsPrimitive p = range_primitive(Points, 0, 3);
             p.indexKind = Indices32;
             p.data = 0;
             return p;
         }(), false},
        {"unknown index kind", [] {
             CGraphicsPrimitive p = range_primitive(Points, 0, 3);
             p.indexKind = 7;
             return p;
         }(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrimitiveList list{{c.primitive}};
        EXPECT_EQ(identify(downward_cone(), stream.get(), list, true).hit, c.hit);
        EXPECT_EQ(identify(downward_cone(), stream.get(), list, false).hit, c.hit);
    }
    PrimitiveList none{{range_primitive(Points, 0, 1)}};
    EXPECT_FALSE(identify(downward_cone(), nullptr, none, true).hit);
}

TEST(ConeIdentification, TrianglesPiercedByTheAxisBeatPointsAndSegments)
{
    const auto stream = make_stream({-1, 0, 5, 1, 0, 5,         // segment inside the cone
                                     -5, -5, 2, 5, -5, 2, 0, 5, 2, // triangle under it
                                     0.5f, 0, 8},                 // point nearer the apex
                                    true);
    PrimitiveList list{{range_primitive(Lines, 0, 2), range_primitive(Triangles, 2, 3), range_primitive(Points, 5, 1)}};
    const Outcome got = identify(downward_cone(), stream.get(), list, false);
    ASSERT_TRUE(got.hit);
    EXPECT_EQ(got.at, (tmmath::vector3r{0, 0, 2}));
    EXPECT_EQ(got.distance, 0.0f); // eye distance 8 is checked by identify()
}

TEST(ConeIdentification, SegmentsAndPoints)
{
    const struct
    {
        const char* name;
        std::vector<float> coords;
        PrimitiveType mode;
        Outcome expected;
    } cases[] = {
        {"point inside", {1, 0, 0}, Points, {true, {1, 0, 0}, std::sqrt(101.0f)}},
        {"point outside", {11, 0, 0}, Points, {false, {0, 0, 0}, 0}},
        {"point behind the apex", {0, 0, 20}, Points, {false, {0, 0, 0}, 0}},
        {"nearest point to the apex wins", {1, 0, 0, 0, 1, 6}, Points, {true, {0, 1, 6}, std::sqrt(17.0f)}},
        {"segment crossing the cone with both ends outside", {-100, 0, 0, 100, 0, 0}, Lines, {true, {0, 0, 0}, 10}},
        {"segment beside the cone", {-100, 50, 0, 100, 50, 0}, Lines, {false, {0, 0, 0}, 0}},
        {"segment behind the apex", {-1, 0, 20, 1, 0, 20}, Lines, {false, {0, 0, 0}, 0}},
        {"segment with one end inside", {0, 2, 0, 0, 50, 0}, Lines, {true, {0, 2, 0}, std::sqrt(104.0f)}},
        {"triangle pierced behind the apex", {-5, -5, 20, 5, -5, 20, 0, 5, 20}, Triangles, {false, {0, 0, 0}, 0}},
        {"triangle beside the axis", {5, 5, 0, 9, 5, 0, 5, 9, 0}, Triangles, {false, {0, 0, 0}, 0}},
        {"triangle parallel to the axis", {0, -5, 0, 0, 5, 0, 0, 0, 5}, Triangles, {false, {0, 0, 0}, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = make_stream(c.coords, true);
        PrimitiveList list{{range_primitive(c.mode, 0, stream->count)}};
        const Outcome got = identify(downward_cone(), stream.get(), list, false);
        ASSERT_EQ(got.hit, c.expected.hit);
        if (got.hit) {
            EXPECT_NEAR(got.at.x, c.expected.at.x, 1e-4);
            EXPECT_NEAR(got.at.y, c.expected.at.y, 1e-4);
            EXPECT_NEAR(got.at.z, c.expected.at.z, 1e-4);
            EXPECT_NEAR(got.distance, c.expected.distance, 1e-4);
        }
    }
}

TEST(ConeIdentification, TwoDimensionalStreamsLieOnTheMapPlane)
{
    const auto stream = make_stream({1, 0});
    PrimitiveList list{{range_primitive(Points, 0, 1)}};
    const Outcome got = identify(downward_cone(), stream.get(), list, false);
    ASSERT_TRUE(got.hit);
    EXPECT_NEAR(got.distance, std::sqrt(101.0f), 1e-4);
}

TEST(ShapeIdentification, BoxRejectionSkipsTheEnumeration)
{
    const auto stream = make_stream({0, 0});
    const struct
    {
        const char* name;
        float box[6];
        bool enumerated;
    } cases[] = {
        {"box beside the cone's box", {11, -1, 0, 20, 1, 0}, false},
        {"box touching the cone's box", {10, -1, 0, 20, 1, 0}, true},
        {"box above the apex", {-1, -1, 11, 1, 1, 12}, false},
        {"box around the tap", {-1, -1, 0, 1, 1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrimitiveList list{{range_primitive(Points, 0, 1)}};
        const Outcome got = identify(downward_cone(), stream.get(), list, true, c.box);
        EXPECT_EQ(list.runs, c.enumerated ? 1 : 0);
        EXPECT_EQ(got.hit, c.enumerated);
    }
}

TEST(ShapeIdentification, DegenerateShapes)
{
    const auto far = make_stream({1e6f, 0});
    PrimitiveList list{{range_primitive(Points, 0, 1)}};
    // cosSquared 0: a practically unbounded circle
    EXPECT_TRUE(identify({{0, 0, 10}, {0, 0, -1}, 0.0f}, far.get(), list, true).hit);
    // an axis parallel to the map plane: a circle of radius 0 at the apex
    const auto atApex = make_stream({0, 0});
    EXPECT_FALSE(identify({{0, 0, 10}, {1, 0, 0}, 0.5f}, atApex.get(), list, true).hit);
    const auto triangle = make_stream({-1, -1, 1, -1, 0, 1});
    PrimitiveList around{{range_primitive(Triangles, 0, 3)}};
    const Outcome got = identify({{0, 0, 10}, {1, 0, 0}, 0.5f}, triangle.get(), around, true);
    ASSERT_TRUE(got.hit);
    EXPECT_EQ(got.at, (tmmath::vector3r{0, 0, 0}));
}

TEST(ShapeIdentification, TypeWithoutShapeIsSkippedAndAnswerIsPassedOn)
{
    const auto stream = make_stream({0, 0});
    PrimitiveList list{{range_primitive(Points, 0, 1)}};
    RecordingProcessor processor(downward_cone());
    processor.answer = true;
    EXPECT_FALSE(identifyByShape(processor, 1, 1, IIdentifyProcessor::IdentifyiedObjectType(5), stream.get(),
                                 std::ref(list), true, nullptr));
    EXPECT_EQ(list.runs, 0);
    EXPECT_TRUE(identifyByShape(processor, 1, 1, IIdentifyProcessor::identified_model, stream.get(), std::ref(list),
                                true, nullptr));
    ASSERT_EQ(processor.reports.size(), 1u);
    EXPECT_EQ(processor.reports[0].type, IIdentifyProcessor::identified_model);

    // a pushed map replaces the default one until it is popped
    processor.shapeStack.push_back({});
    EXPECT_FALSE(identifyByShape(processor, 1, 1, IIdentifyProcessor::identified_model, stream.get(), std::ref(list),
                                 true, nullptr));
    processor.shapeStack.pop_back();
    EXPECT_TRUE(identifyByShape(processor, 1, 1, IIdentifyProcessor::identified_model, stream.get(), std::ref(list),
                                true, nullptr));
}

TEST(IdentifyProcessorMatrices, EmptyStacksReadAsIdentityAndPopsAreSafe)
{
    RecordingProcessor processor(downward_cone());
    EXPECT_EQ(processor.modelMatrix(), tmmath::IdentityMatrix);
    EXPECT_EQ(processor.inverseModelMatrix(), tmmath::IdentityMatrix);
    processor.popModelMatrices(); // nothing to pop
    tmmath::matrix4r move = tmmath::IdentityMatrix, back = tmmath::IdentityMatrix;
    move[12] = 5;
    back[12] = -5;
    processor.pushModelMatrices(move, back);
    processor.pushModelMatrices(move, back);
    EXPECT_EQ(processor.modelMatrix()[12], 10.0f);
    EXPECT_EQ(processor.inverseModelMatrix()[12], -10.0f);
    processor.popModelMatrices();
    processor.popModelMatrices();
    EXPECT_EQ(processor.modelMatrix(), tmmath::IdentityMatrix);
}

TEST(PrimitiveBounds, RectangleOfTheNamedVertices)
{
    const auto flat = make_stream({1, 2, -3, 4, 5, -6, 100, 100});
    const auto deep = make_stream({1, 2, -50, -3, 4, 50}, true);
    const std::vector<std::uint16_t> withMissing = {0, 2, 77};
    const struct
    {
        const char* name;
        SVertexStream* stream;
        std::vector<CGraphicsPrimitive> primitives;
        tmmath::rect2r expected;
    } cases[] = {
        {"no stream", nullptr, {range_primitive(Points, 0, 1)}, {0, 0, 0, 0}},
        {"no primitives", flat.get(), {}, {Real::Max, Real::Max, -Real::Max, -Real::Max}},
        {"lines and points alike", flat.get(), {range_primitive(Lines, 0, 3)}, {-3, -6, 5, 4}},
        {"missing vertices left out", flat.get(), {indexed_primitive(Triangles, withMissing)}, {1, -6, 5, 2}},
        {"z is ignored", deep.get(), {range_primitive(Triangles, 0, 2)}, {-3, 2, 1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrimitiveList list{c.primitives};
        EXPECT_EQ(computePrimitivesBoundRect(c.stream, std::ref(list)), c.expected);
    }
}
