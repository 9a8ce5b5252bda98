#include "engine/render/software/CBRRasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace rendertest;

namespace {

// Clip coordinates of a screen position of a 32 × 32 frame (offset 19, scale 16).
float c32(float screen)
{
    return (screen - 19.0f) / 16.0f;
}

std::vector<float> screenPoints(std::initializer_list<float> xy)
{
    std::vector<float> out;
    for (float v : xy)
        out.push_back(c32(v));
    return out;
}

} // namespace

TEST(RenderSoftware, ChoosesTheMemberByBlendDepthProjectionAndPositionSize)
{
    // Ground 0xFF808080, colour 0x80000000: blending halves the ground, storing writes the
    // colour; the depth-tested members leave the pixel whose stored depth is nearer.
    for (int blend = 0; blend < 2; ++blend)
        for (int depthTest = 0; depthTest < 2; ++depthTest)
            for (int affine = 0; affine < 2; ++affine)
                for (int withZ = 0; withZ < 2; ++withZ) {
                    EntryFrame f(32, 32, {0x80000000});
                    f.frame->clearColour(0xFF808080);
                    f.frame->depthAt(10, 10) = -0x7FFFFFFF;
                    f.context.blend = std::uint8_t(blend);
                    f.context.depthTest = std::uint8_t(depthTest);
                    f.context.affine = affine;
                    const std::vector<float> xy = screenPoints({4, 4, 28, 4, 4, 28});
                    std::vector<float> values;
                    for (std::size_t i = 0; i < xy.size(); i += 2) {
                        values.push_back(xy[i]);
                        values.push_back(xy[i + 1]);
                        if (withZ)
                            values.push_back(0.25f);
                    }
                    auto node = nodeOf(values, withZ);
                    node->cullMode = 0;
                    addPrimitive(*node, Triangles, 0, 3);
                    node->renderSoftware(&f.context);
                    const std::uint32_t drawn = blend || depthTest ? 0xFF404040u : 0x80000000u;
                    const auto where = ::testing::Message() << "blend " << blend << " depth " << depthTest
                                                            << " affine " << affine << " z " << withZ;
                    EXPECT_EQ(f.frame->pixelAt(8, 8), drawn) << where;
                    EXPECT_EQ(f.frame->pixelAt(10, 10), depthTest ? 0xFF808080u : drawn) << where;
                    EXPECT_EQ(f.frame->pixelAt(2, 2), 0xFF808080u) << where;
                }
}

TEST(RenderSoftware, ColourIndicesAndStreams)
{
    const std::vector<float> xy = screenPoints({4, 4, 28, 4, 4, 28});
    struct Case
    {
        std::vector<std::uint32_t> colours;
        std::int32_t index;
        std::uint8_t blend;
        std::uint32_t expected;
    } cases[] = {
        {{0xFF0000FF, 0xFF00FF00}, 0, 1, 0xFF0000FF},
        {{0xFF0000FF, 0xFF00FF00}, 1, 1, 0xFF00FF00},
        {{0xFF0000FF, 0xFF00FF00}, 2, 1, 0xFF808080},  // no such colour: not drawn
        {{0xFF0000FF, 0xFF00FF00}, -1, 1, 0xFF808080}, // ditto
        {{}, 0, 1, 0xFF808080},                        // no stream, an index: not drawn
        {{}, -1, 1, 0xFF808080},                       // no stream, no index: no colour, not drawn
        {{}, -1, 0, 0xFF808080},                       // ... nor stored over the ground
        {{}, 0, 0, 0xFF808080},
    };
    for (const Case& c : cases) {
        EntryFrame f(32, 32, c.colours);
        f.frame->clearColour(0xFF808080);
        f.context.blend = c.blend;
        auto node = nodeOf(xy, false);
        addPrimitive(*node, Triangles, 0, 3, c.index);
        node->renderSoftware(&f.context);
        EXPECT_EQ(f.frame->pixelAt(8, 8), c.expected) << "index " << c.index << " colours " << c.colours.size();
        if (SColorStream* stream = f.context.pixelShader->colorStream)
            EXPECT_EQ(stream->referenceCount(), 1) << "the span programs gave their references back";
    }
}

TEST(RenderSoftware, VertexNumbersBeyondTheStreamSkipThePrimitive)
{
    EntryFrame f(32, 32, {0xFF0000FF});
    auto node = nodeOf(screenPoints({4, 4, 28, 4, 4, 28, 28, 28}), false);
    addPrimitive(*node, Triangles, 2, 3);                       // vertex 4 does not exist
    addPrimitive(*node, Triangles, 0xFFFFFFFF, 3);              // wraps past the end
    addIndexed(*node, Triangles, {0, 1, 4});                    // index 4 does not exist
    addIndexed(*node, LineStrip, {1, 3, 0xFFFFFFFF});           // nor 0xFFFFFFFF
    auto& hidden = addPrimitive(*node, Triangles, 0, 3);
    hidden.hidden = 1;
    node->renderSoftware(&f.context);
    EXPECT_EQ(f.changed(), 0);
    addIndexed(*node, Triangles, {1, 3, 2});
    node->renderSoftware(&f.context);
    EXPECT_GT(f.changed(), 100);
    EXPECT_EQ(f.frame->pixelAt(8, 8), 0u) << "only the valid primitive is drawn";
}

TEST(RenderSoftware, CornerPixelsAtTurnsOfStripsAndLoops)
{
    // A square-ish loop whose segments alternate between x-major and y-major.
    const std::vector<float> loop = screenPoints({5.6f, 5.6f, 20.2f, 5.4f, 20.3f, 20.3f, 5.1f, 20.2f});
    auto differences = [&](PrimitiveType type, std::uint32_t count) {
        EntryFrame withCorners(32, 32, {0x40404040}), plain(32, 32, {0x40404040});
        auto node = nodeOf(loop, false);
        addPrimitive(*node, type, 0, count);
        node->renderSoftware(&withCorners.context);
        auto segments = nodeOf(loop, false);
        std::vector<std::uint32_t> pairs;
        for (std::uint32_t i = 0; i + 1 < count; ++i)
            pairs.insert(pairs.end(), {i, i + 1});
        if (type == LineLoop)
            pairs.insert(pairs.end(), {count - 1, 0});
        addIndexed(*segments, Lines, pairs);
        segments->renderSoftware(&plain.context);
        int differing = 0;
        for (int row = 0; row < 38; ++row)
            for (int column = 0; column < 38; ++column)
                differing += withCorners.frame->pixelAt(row, column) != plain.frame->pixelAt(row, column);
        return differing;
    };
    EXPECT_EQ(differences(LineStrip, 3), 0) << "the second vertex's corner is not tested";
    EXPECT_EQ(differences(LineStrip, 4), 1);
    EXPECT_EQ(differences(LineLoop, 4), 3);
    EXPECT_EQ(differences(LineLoop, 1), 0);
}

TEST(RenderSoftware, LineWidthAboveTwoTakesTheBand)
{
    auto rowsDrawn = [](std::int32_t width) {
        EntryFrame f(32, 32, {0xFFFFFFFF});
        f.context.lineWidth = width;
        auto node = nodeOf(screenPoints({6, 16.5f, 26, 16.5f}), false);
        addPrimitive(*node, LineStrip, 0, 2);
        node->renderSoftware(&f.context);
        int rows = 0;
        for (int row = 0; row < 38; ++row)
            rows += f.frame->pixelAt(row, 16) != 0;
        return rows;
    };
    EXPECT_LE(rowsDrawn(2), 2);
    EXPECT_GE(rowsDrawn(3), 3);
    EXPECT_GE(rowsDrawn(8), 8);
    EXPECT_LE(rowsDrawn(8), 10);
}

TEST(RenderSoftware, RecordsGrowAndAreReused)
{
    EntryFrame f(32, 32, {0xFFFFFFFF});
    std::vector<float> many(2 * 40, 0.0f), few(2 * 3, 0.0f), more(2 * 90, 0.0f);
    auto a = nodeOf(many, false), b = nodeOf(few, false), c = nodeOf(more, false);
    a->renderSoftware(&f.context);
    const SBRVertex* records = f.context.vertexStage.vertices;
    EXPECT_EQ(f.context.vertexStage.capacity, 40u);
    b->renderSoftware(&f.context);
    EXPECT_EQ(f.context.vertexStage.vertices, records);
    EXPECT_EQ(f.context.vertexStage.capacity, 40u);
    EXPECT_EQ(f.context.vertexStage.vertexCount, 3u);
    c->renderSoftware(&f.context);
    EXPECT_EQ(f.context.vertexStage.capacity, 90u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(f.context.vertexStage.vertices) % 16, 0u);
}

TEST(RenderSoftware, BadPositionsAndTransformsDrawNothingOutsideThePlanes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float values[] = {0, 0.5f, -0.5f, 1, -1, nan, inf, -inf, 1e30f, -1e30f, 1e-30f, 3.4e38f};
    const float zeroW[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}; // w always 0
    const float huge[16] = {1e30f, 0, 0, 0, 0, 1e30f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e-30f};
    for (const float* matrix : {static_cast<const float*>(nullptr), zeroW, huge})
        for (int withZ = 0; withZ < 2; ++withZ)
            for (int affine = 0; affine < 2; ++affine) {
                EntryFrame f(8, 8, {0xFFFFFFFF});
                if (matrix)
                    f.setMatrix(matrix);
                f.context.affine = affine;
                std::vector<float> positions;
                for (float x : values)
                    for (float y : values) {
                        positions.push_back(x);
                        positions.push_back(y);
                        if (withZ)
                            positions.push_back(0.25f);
                    }
                auto node = nodeOf(positions, withZ);
                const auto n = std::uint32_t(values[0] == 0 ? positions.size() / (withZ ? 3 : 2) : 0);
                for (PrimitiveType type : {Points, Lines, LineLoop, LineStrip, Triangles, TriangleStrip, TriangleFan,
                                           Quads, QuadStrip})
                    addPrimitive(*node, type, 0, n);
                for (std::int32_t width : {1, 2, 5}) {
                    f.context.lineWidth = width;
                    for (int mode = 0; mode < 4; ++mode) {
                        f.context.blend = std::uint8_t(mode & 1);
                        f.context.depthTest = std::uint8_t(mode >> 1);
                        node->renderSoftware(&f.context);
                    }
                }
            }
}

TEST(RenderSoftware, WithoutADepthPlaneTheDepthTestedMembersBlend)
{
    EntryFrame f(32, 32, {0x80000000}, false);
    f.frame->clearColour(0xFF808080);
    f.context.depthTest = 1;
    f.context.blend = 0;
    auto node = nodeOf(screenPoints({4, 4, 28, 4, 4, 28}), false);
    addPrimitive(*node, Triangles, 0, 3);
    addPrimitive(*node, LineStrip, 0, 3);
    node->renderSoftware(&f.context);
    EXPECT_EQ(f.frame->pixelAt(8, 8), 0xFF404040u);
}

TEST(RenderSoftware, PointsDrawOnlyThroughTheFlatColourMembers)
{
    for (int depthTest = 0; depthTest < 2; ++depthTest) {
        EntryFrame f(32, 32, {0xFF00FF00});
        f.context.depthTest = std::uint8_t(depthTest);
        auto node = nodeOf(screenPoints({7.5f, 9.25f, 40, 40}), false);
        addPrimitive(*node, Points, 0, 2);
        node->renderSoftware(&f.context);
        EXPECT_EQ(f.changed(), depthTest ? 0 : 1);
        if (!depthTest)
            EXPECT_EQ(f.frame->pixelAt(9, 7), 0xFF00FF00u);
    }
}
