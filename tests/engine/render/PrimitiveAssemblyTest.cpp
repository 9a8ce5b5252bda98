#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/software/PrimitiveAssembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

// Records the steps' calls as text: "t0,1,2 l3,4 p5".
struct Recorder
{
    std::string calls;
    void add(const std::string& call) { calls += (calls.empty() ? "" : " ") + call; }
};

struct RecordingSteps
{
    static void rasterizeTriangle(Recorder& r, std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        r.add("t" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c));
    }
    static void rasterizeLine(Recorder& r, std::uint32_t a, std::uint32_t b)
    {
        r.add("l" + std::to_string(a) + "," + std::to_string(b));
    }
    static void rasterizePoint(Recorder& r, std::uint32_t a) { r.add("p" + std::to_string(a)); }
};

std::string walk(const CGraphicsPrimitive& primitive)
{
    Recorder recorder;
    raster::PrimitiveAssembly<RecordingSteps, Recorder>::assemble(primitive, recorder);
    return recorder.calls;
}

} // namespace

TEST(PrimitiveAssembly, WalksEveryTypeInItsFixedOrder)
{
    struct Case
    {
        std::int32_t type;
        std::uint32_t count;
        const char* calls;
    } cases[] = {
        {Points, 3, "p0 p1 p2"},
        {9, 2, "p0 p1"},
        {-1, 1, "p0"},
        {Lines, 5, "l0,1 l2,3"},
        {LineLoop, 1, ""},
        {LineLoop, 2, "l0,1 l1,0"},
        {LineLoop, 3, "l0,1 l1,2 l2,0"},
        {LineStrip, 1, ""},
        {LineStrip, 3, "l0,1 l1,2"},
        {Triangles, 8, "t0,1,2 t3,4,5"},
        {TriangleStrip, 2, ""},
        {TriangleStrip, 4, "t0,1,2 t2,1,3"},
        {TriangleStrip, 5, "t0,1,2 t2,1,3 t2,3,4"},
        {TriangleFan, 5, "t0,1,2 t0,2,3 t0,3,4"},
        {Quads, 6, "t0,1,2 t2,3,0"},
        {QuadStrip, 4, "t0,1,3 t3,2,0"},
        {QuadStrip, 5, "t0,1,3 t3,2,0"},
        {QuadStrip, 6, "t0,1,3 t3,2,0 t2,3,5 t5,4,2"},
    };
    for (const Case& c : cases) {
        CPrimitiveRenderNode node(PrimitiveType(c.type), 0, c.count);
        EXPECT_EQ(walk(node), c.calls) << "type " << c.type << " count " << c.count;
    }
    for (std::int32_t type = -1; type <= 9; ++type) {
        CPrimitiveRenderNode empty(PrimitiveType(type), 7, 0);
        EXPECT_EQ(walk(empty), "") << "type " << type;
    }
}

TEST(PrimitiveAssembly, IndexListsAndFirstVertex)
{
    CPrimitiveRenderNode shifted(Triangles, 10, 3);
    EXPECT_EQ(walk(shifted), "t10,11,12");
    CPrimitiveRenderNode wide(LineStrip, std::vector<std::uint32_t>{7, 70000, 3});
    EXPECT_EQ(walk(wide), "l7,70000 l70000,3");
    // 16-bit numbers are zero-extended: 65535 is a vertex number, not -1.
    CPrimitiveRenderNode narrow(Lines, std::vector<std::uint16_t>{65535, 2});
    EXPECT_EQ(walk(narrow), "l65535,2");
    CPrimitiveRenderNode unknown(Triangles, std::vector<std::uint16_t>{0, 1, 2});
    unknown.indexKind = 3;
    EXPECT_EQ(walk(unknown), "");
    unknown.indexKind = Indices16;
}
