#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/ISceneLinker.h"
#include "support/IdentifyFakes.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace identify_fakes;

namespace {

// Counts what reaches a linker.
struct CountingLinker : ISceneLinker
{
    void addVertexStream(SVertexStream*) override { ++streams; }
    void addPrimitive(CPrimitiveRenderNode*) override { ++primitives; }
    void buildRenderNodes(SRenderTreeContext&) override {}
    void refreshData() override {}
    void reset() override {}
    bool hasContent() const override { return streams > 0; }
    bool isVisible(const float*) const override { return true; }
    int streams = 0, primitives = 0;
};

// Stops at the first primitive it is shown and remembers its stream.
struct StopAtFirst : IScenePrimitiveEnumerator
{
    bool processPrimitive(const CGraphicsPrimitive*) override
    {
        ++seen;
        return false;
    }
    SVertexStream* getVertexStream() override { return stream; }
    void setVertexStream(SVertexStream* s) override { stream = s; }
    SVertexStream* stream = nullptr;
    int seen = 0;
};

} // namespace

TEST(RasterSceneNode, WithoutARasterNothingIsThere)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    EXPECT_EQ(icon->typeCode(), 0x700110u);
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{0, 0}));
    icon->setPosition(3, 4); // nothing to move
    EXPECT_EQ(icon->getVertexStream(), nullptr);
    auto counting = boost::make_shared<CountingLinker>();
    boost::shared_ptr<ISceneLinker> linker = counting;
    icon->linkRenderNodes(linker);
    EXPECT_EQ(counting->streams, 0);
    StopAtFirst stop;
    EXPECT_TRUE(icon->enumeratePrimitives(&stop));
    EXPECT_EQ(stop.seen, 0);
}

TEST(RasterSceneNode, PositionPointAndLinking)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    icon->setRaster({10, 20}, 3);
    CVertexRenderNode* first = icon->renderNode;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textureIndex, 3);
    EXPECT_EQ(first->scale, 1.0f);
    EXPECT_EQ(icon->pointPrimitive->mode, Points);
    EXPECT_EQ(icon->pointPrimitive->count, 1u);
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{10, 20}));
    EXPECT_EQ(icon->updateBoundRect(), (tmmath::rect2r{10, 20, 10, 20}));

    icon->setPosition(-1, 2);
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{-1, 2}));
    icon->setRaster({5, 6}, 0); // the old render nodes go
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{5, 6}));
    EXPECT_EQ(icon->renderNode->refCount, 1);

    const struct
    {
        std::uint32_t flags;
        int linked;
    } cases[] = {{0x0, 1}, {0x2, 0}, {0x8, 0}, {0x10, 1}};
    for (const auto& c : cases) {
        icon->flags = c.flags;
        auto counting = boost::make_shared<CountingLinker>();
        boost::shared_ptr<ISceneLinker> linker = counting;
        icon->linkRenderNodes(linker);
        EXPECT_EQ(counting->streams, c.linked) << c.flags;
        EXPECT_EQ(counting->primitives, c.linked) << c.flags;
    }
}

TEST(RasterSceneNode, StopAtTheIconEndsTheWalk)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    icon->setRaster({1, 1}, 0);
    auto* below = new CRasterSceneNode;
    below->setRaster({2, 2}, 0);
    icon->addChild(below);
    StopAtFirst stop;
    EXPECT_FALSE(icon->enumeratePrimitives(&stop));
    EXPECT_EQ(stop.seen, 1);
    EXPECT_EQ(stop.stream, icon->getVertexStream());
}

TEST(RasterSceneNode, NoMapPlaneIdentification)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    icon->setRaster({0, 0}, 0);
    icon->setIdentifier(5, 6, IIdentifyProcessor::identified_model);
    RecordingProcessor processor({{0, 0, 10}, {0, 0, -1}, 0.5f});
    EXPECT_FALSE(icon->hitTest(processor));
    EXPECT_TRUE(processor.reports.empty());
}
