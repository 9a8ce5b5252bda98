#include "engine/labels/ScenePrimitiveCollectors.h"

#include "engine/data/SharedStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace tme::tmrender;
using tmmath::vector3r;

namespace {

CGraphicsPrimitive range(std::int32_t mode, std::uint32_t first, std::uint32_t count)
{
    CGraphicsPrimitive p;
    p.mode = mode;
    p.data = first;
    p.count = count;
    return p;
}

CGraphicsPrimitive indexed16(std::int32_t mode, const std::vector<std::uint16_t>& indices)
{
    CGraphicsPrimitive p;
    p.indexKind = Indices16;
    p.mode = mode;
    p.data = reinterpret_cast<std::uintptr_t>(indices.data());
    p.count = std::uint32_t(indices.size());
    return p;
}

const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

TEST(ScenePrimitiveCollectorsTest, RecordsKeepPrivateCopiesOfTheirIndices)
{
    std::vector<CPrimitiveRecord> records;
    GetPrimitiveEnumerator collect(&records);
    {
        std::vector<std::uint16_t> indices = {3, 1, 2};
        const CGraphicsPrimitive p = indexed16(Triangles, indices);
        EXPECT_TRUE(collect.addPrimitive(&p));
        indices.assign(3, 0); // the caller's array changes; the record keeps its copy
    }
    const CGraphicsPrimitive empty = indexed16(Lines, {});
    collect.addPrimitive(&empty);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].indexKind, Indices16);
    EXPECT_EQ(std::vector<std::uint16_t>(records[0].indices16(), records[0].indices16() + 3),
              (std::vector<std::uint16_t>{3, 1, 2}));
    const CPrimitiveRecord copy = records[0];
    EXPECT_NE(copy.indices16(), records[0].indices16());
    EXPECT_EQ(copy.indices16()[0], 3);
    EXPECT_EQ(records[1].data, 0u);
    EXPECT_EQ(collect.vertexStream(), nullptr);
}

TEST(ScenePrimitiveCollectorsTest, ModelGeometryBecomesRunsOfTransformedPoints)
{
    StreamRef<SVertexStream> flat(new SVertexStream);
    const float xy[] = {0, 0, 1, 0, 1, 1, 0, 1, 2, 2, 3, 3};
    flat->assign(reinterpret_cast<std::uint8_t*>(const_cast<float*>(xy)), 6, 0, true);
    std::vector<CPrimitiveRecord> records;
    float moved[16];
    std::memcpy(moved, identity, sizeof moved);
    moved[12] = 10; // translation x
    ModelPrimitiveEnumerator model(&records, moved);
    model.setVertexStream(flat.get());
    const CGraphicsPrimitive first = range(Triangles, 0, 6);
    const std::vector<std::uint16_t> quad = {0, 1, 2, 3};
    const CGraphicsPrimitive second = indexed16(TriangleFan, quad);
    const std::vector<std::uint16_t> beyond = {0, 9};
    const CGraphicsPrimitive bad = indexed16(Lines, beyond);
    EXPECT_TRUE(model.addPrimitive(&first));
    EXPECT_TRUE(model.addPrimitive(&second));
    EXPECT_TRUE(model.addPrimitive(&bad)); // names no vertex 9: left out
    const CGraphicsPrimitive third = range(Lines, 4, 2);
    model.addPrimitive(&third);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].data, 0u);
    EXPECT_EQ(records[1].data, 6u);
    EXPECT_EQ(records[2].data, 10u);
    EXPECT_EQ(records[1].mode, TriangleFan);
    EXPECT_EQ(records[1].indexKind, NoIndices);
    ASSERT_EQ(model.points().size(), 12u);
    EXPECT_EQ(model.points()[8], (vector3r{11, 1, 0})); // vertex 2, moved, z 0
    EXPECT_EQ(model.points()[11], (vector3r{13, 3, 0}));
}
