#include "engine/animators/IAnimator.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/labels/CDirectionalObjectSceneNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/SRenderTreeContext.h"
#include "support/IdentifyFakes.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <string>
#include <vector>

using namespace identify_fakes;

namespace {

using Real = tmmath::hardfloat::real32_t;

// Records what the geometry nodes hand to a material's linker.
struct RecordingLinker : ISceneLinker
{
    void addVertexStream(SVertexStream* stream) override { calls.push_back(stream ? "stream" : "null stream"); }
    void addPrimitive(CPrimitiveRenderNode* p) override { calls.push_back("primitive " + std::to_string(p->count)); }
    void buildRenderNodes(SRenderTreeContext&) override {}
    void refreshData() override {}
    void reset() override { calls.clear(); }
    bool hasContent() const override { return !calls.empty(); }
    bool isVisible(const float*) const override { return true; }
    std::vector<std::string> calls;
};

std::vector<std::string> linked(ISceneNode& node)
{
    auto recorder = boost::make_shared<RecordingLinker>();
    boost::shared_ptr<ISceneLinker> linker = recorder;
    node.linkRenderNodes(linker);
    return recorder->calls;
}

// A render pass's output: the vertex render nodes and, per node, its primitive counts.
struct Pass
{
    CVertexRenderNodeList vertices;
    SRenderTreeContext context;

    explicit Pass(const tmmath::rect2r& visible = {-100, -100, 100, 100})
    {
        context.visibleRect[0] = visible.minX;
        context.visibleRect[1] = visible.minY;
        context.visibleRect[2] = visible.maxX;
        context.visibleRect[3] = visible.maxY;
        context.vertexList = &vertices;
    }
    std::vector<std::vector<std::uint32_t>> run(ISceneNode& root)
    {
        root.constructRenderTree(context);
        std::vector<std::vector<std::uint32_t>> out;
        vertices.forEach([&out](CVertexRenderNode& v) {
            out.emplace_back();
            v.forEach([&out](CPrimitiveRenderNode& p) { out.back().push_back(p.count); });
        });
        return out;
    }
};

using Drawn = std::vector<std::vector<std::uint32_t>>;

// A vertex node over `coords` (2-D) with one primitive-set child drawing the given ranges.
struct Scene
{
    boost::intrusive_ptr<CVertexSceneNode> vertices{new CVertexSceneNode};
    boost::intrusive_ptr<CPrimitiveSetSceneNode> set;
    StreamRef<SVertexStream> stream;

    explicit Scene(std::vector<float> coords, CPrimitiveSetSceneNode* child = new CPrimitiveSetSceneNode)
        : set(child), stream(make_stream(std::move(coords)))
    {
        set->setPrimitives(stream.get(), vertices.get());
        vertices->addChild(set.get());
        vertices->setVertexStream(stream.get(), 0);
    }
};

// Records the buffer callback's calls.
struct RecordingCallback : ISharedBufferCallback
{
    void addBufferUser(ISceneNode*) override { calls.push_back("add"); }
    void removeBufferUser(ISceneNode*) override { calls.push_back("remove"); }
    std::vector<std::string> calls;
};

// Hands out the given render nodes (they become the node's).
struct Provider : IMorphPrimitiveProvider
{
    std::vector<CPrimitiveRenderNode*> nodes;
    bool nextPrimitive(CPrimitiveRenderNode*& node) override
    {
        if (nodes.empty())
            return false;
        node = nodes.front();
        nodes.erase(nodes.begin());
        return true;
    }
};

} // namespace

TEST(VertexSceneNode, DrawsAndLinksOnlyWhileChildrenUseItsBuffer)
{
    Scene scene({0, 0, 1, 1, 2, 2});
    scene.set->addPrimitive(Points, 0, 3, 0);
    EXPECT_EQ(scene.vertices->bufferUsers, 1);
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{3}}));
    EXPECT_EQ(linked(*scene.vertices), (std::vector<std::string>{"stream", "primitive 3"}));

    scene.vertices->removeBufferUser(scene.set.get());
    EXPECT_TRUE(Pass().run(*scene.vertices).empty());
    EXPECT_EQ(linked(*scene.vertices), (std::vector<std::string>{"primitive 3"})); // the child still links
}

TEST(VertexSceneNode, VisibilityByBoundsTouchingCounts)
{
    const struct
    {
        tmmath::rect2r visible;
        bool drawn;
    } cases[] = {
        {{2, 2, 10, 10}, true},    // touches the corner
        {{-10, -10, 0, 0}, true},  // touches the other corner
        {{2.5f, 0, 10, 10}, false},
        {{Real::Max, Real::Max, -Real::Max, -Real::Max}, false}, // nothing visible yet
    };
    for (const auto& c : cases) {
        Scene scene({0, 0, 1, 1, 2, 2});
        scene.set->addPrimitive(LineStrip, 0, 3, 0);
        EXPECT_EQ(Pass(c.visible).run(*scene.vertices).size(), c.drawn ? 1u : 0u);
    }
    // bounds given with the stream replace the vertices' extent
    Scene given({0, 0, 1, 1});
    given.set->addPrimitive(Lines, 0, 2, 0);
    given.vertices->setVertexStream(given.stream.get(), 0, {50, 50, 60, 60});
    EXPECT_EQ(Pass({55, 55, 70, 70}).run(*given.vertices).size(), 1u);
    EXPECT_EQ(Pass({-1, -1, 2, 2}).run(*given.vertices).size(), 0u);
}

TEST(VertexSceneNode, ANewStreamReleasesTheOldOne)
{
    boost::intrusive_ptr<CVertexSceneNode> node(new CVertexSceneNode);
    StreamRef<SVertexStream> first = make_stream({0, 0});
    node->setVertexStream(first.get(), 2);
    EXPECT_EQ(first->referenceCount(), 2);
    EXPECT_EQ(node->renderNode->cullMode, 2);
    node->setVertexStream(make_stream({1, 1}).get(), 1);
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(node->renderNode->cullMode, 1);
    EXPECT_EQ(node->getVertexStream()->count, 1u);
}

TEST(PrimitiveSetSceneNode, HidingBitsForLinkingAndDrawing)
{
    const struct
    {
        std::uint32_t flags;
        bool linked, drawn;
    } cases[] = {{0x0, true, true}, {0x1, false, false}, {0x2, true, false}, {0x4, false, false}, {0x8, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        Scene scene({0, 0, 1, 1});
        scene.set->addPrimitive(Lines, 0, 2, 0);
        scene.set->flags = c.flags;
        EXPECT_EQ(linked(*scene.set).size(), c.linked ? 1u : 0u);
        const Drawn drawn = Pass().run(*scene.vertices);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].size(), c.drawn ? 1u : 0u);
    }
    // hidden primitives (0x2) are neither linked nor drawn
    Scene scene({0, 0, 1, 1});
    scene.set->addPrimitive(Lines, 0, 2, CPrimitiveSetSceneNode::hidden_flag);
    scene.set->addPrimitive(Points, 0, 1, 0);
    EXPECT_EQ(linked(*scene.set), (std::vector<std::string>{"primitive 1"}));
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{1}}));
}

TEST(PrimitiveSetSceneNode, VertexRangeWidening)
{
    std::vector<std::uint16_t> indices16 = {9, 3, 7};
    std::uint32_t indices32[] = {100, 200};
    CGraphicsPrimitive wide32 = range_primitive(Triangles, 0, 2);
    wide32.indexKind = Indices32;
    wide32.data = reinterpret_cast<std::uintptr_t>(indices32);

    CPrimitiveSetSceneNode empty;
    EXPECT_EQ(empty.getVertexRange(), 0x0001ffffu); // first 0xffff, count 1

    CPrimitiveSetSceneNode set;
    set.addPrimitive(Lines, 5, 2, 0);
    EXPECT_EQ(set.getVertexRange(), (2u << 16) | 5u);
    set.addIndexedPrimitive(Triangles, indices16.data(), 3, 0, true);
    EXPECT_EQ(set.getVertexRange(), (7u << 16) | 3u); // 3 .. 9
    set.addPrimitive(wide32);                         // 32-bit indices leave the range alone
    set.addIndexedPrimitive(Triangles, nullptr, 4, 0, true); // no indices: an empty primitive
    EXPECT_EQ(set.getVertexRange(), (7u << 16) | 3u);
    ASSERT_EQ(set.primitives.size(), 4u);
    EXPECT_EQ(set.primitives[2]->indices32()[1], 200u);
    EXPECT_EQ(set.primitives[3]->count, 0u);
    set.addIndexedPrimitive(Points, new std::uint16_t[1]{1}, 1, 0, false); // adopted
    EXPECT_EQ(set.getVertexRange(), (9u << 16) | 1u);
}

TEST(PrimitiveSetSceneNode, RegistersWithItsBufferOwner)
{
    RecordingCallback a, b;
    CPrimitiveSetSceneNode set;
    set.setPrimitives(nullptr, &a);
    set.setPrimitives(nullptr, &a);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"add", "remove", "add"}));
    set.setPrimitives(nullptr, &b);
    EXPECT_EQ(a.calls.back(), "remove");
    EXPECT_EQ(b.calls, (std::vector<std::string>{"add"}));
    set.setPrimitives(nullptr, nullptr);
    EXPECT_EQ(b.calls.back(), "remove");
}

TEST(PrimitiveSetSceneNode, BufferOwnerGoneFirstIsNeverCalledAgain)
{
    // a primitive set kept alive after its vertex node, in an animation with its own buffer
    boost::intrusive_ptr<CPrimitiveSetSceneNode> survivor;
    boost::shared_ptr<CPrimitiveSetSceneNode::SDataCopy> keptByAnimator;
    {
        Scene scene({0, 0, 1, 1});
        scene.set->addPrimitive(Lines, 0, 2, 0);
        ASSERT_TRUE(scene.set->beginAnimation(2));
        scene.set->setMorphVertexStream(make_stream({5, 5, 6, 6}).get());
        EXPECT_EQ(scene.vertices->bufferUsers, 0);
        survivor = scene.set;
        keptByAnimator = scene.set->morphCopy;
    }
    EXPECT_EQ(survivor->bufferCallback, nullptr);
    survivor->endAnimation();                      // the copy would give the node back to the buffer
    survivor->setPrimitives(nullptr, nullptr);     // would leave the old buffer owner
    survivor.reset();
    keptByAnimator.reset();                        // outlives its node

    // the other order: the primitive set goes first, then its owner
    Scene scene({0, 0});
    scene.set->setParent(nullptr);
    scene.set.reset();
    EXPECT_EQ(scene.vertices->bufferUsers, 1); // destruction does not deregister
    scene.vertices.reset();
}

TEST(PrimitiveSetSceneNode, AnimationOnACopy)
{
    Scene scene({0, 0, 1, 1, 2, 2});
    scene.set->addPrimitive(Lines, 0, 2, 0);
    scene.set->addPrimitive(Points, 2, 1, 0);
    EXPECT_FALSE(scene.set->beginAnimation(3));
    EXPECT_EQ(scene.set->animationMode, 0);
    ASSERT_TRUE(scene.set->beginAnimation(2));
    const auto firstCopy = scene.set->morphCopy;
    ASSERT_TRUE(scene.set->beginAnimation(2));
    EXPECT_NE(scene.set->morphCopy, firstCopy);

    // without a copy vertex node the shared buffer draws the own primitives
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{2, 1}}));

    // a copy vertex node over an empty stream draws nothing of the node
    StreamRef<SVertexStream> empty(new SVertexStream);
    scene.set->setMorphVertexStream(empty.get());
    EXPECT_EQ(scene.vertices->bufferUsers, 0);
    EXPECT_EQ(scene.set->getVertexStream(), empty.get());
    scene.vertices->addBufferUser(nullptr); // keep the shared node drawing
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{}}));

    // with vertices it draws its own vertex node; a provider without nodes empties the list
    StreamRef<SVertexStream> moved = make_stream({3, 3, 4, 4});
    scene.set->setMorphVertexStream(moved.get());
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{}, {2, 1}}));
    scene.set->setMorphVertexParameter(5);
    EXPECT_EQ(scene.set->morphCopy->vertexRenderNode->renderMode, 5);
    Provider none;
    scene.set->setMorphPrimitives(&none);
    EXPECT_TRUE(scene.set->effectivePrimitives().empty());
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{}, {}}));
    EXPECT_EQ(linked(*scene.set), (std::vector<std::string>{"stream"}));

    Provider some;
    some.nodes = {new CPrimitiveRenderNode(Triangles, 0, 3)};
    scene.set->setMorphPrimitives(&some);
    EXPECT_EQ(Pass().run(*scene.vertices), (Drawn{{}, {3}}));

    scene.set->endAnimation(); // back on the shared buffer
    EXPECT_EQ(scene.vertices->bufferUsers, 2);
    EXPECT_EQ(scene.set->getVertexStream(), scene.stream.get());
    EXPECT_EQ(scene.set->effectivePrimitives().size(), 2u);
}

TEST(PrimitiveSetSceneNode, MorphOperationsWithoutACopyChangeNothing)
{
    Scene scene({0, 0, 1, 1});
    scene.set->addPrimitive(Lines, 0, 2, 0);
    scene.set->setMorphVertexStream(make_stream({1, 1}).get());
    CVertexRenderNode spare(make_stream({1, 1}).get());
    scene.set->setMorphVertexRenderNode(&spare);
    scene.set->setMorphVertexParameter(5);
    EXPECT_EQ(spare.renderMode, 0);
    scene.set->morphDataChanged(nullptr);
    Provider none;
    scene.set->setMorphPrimitives(&none);
    EXPECT_EQ(scene.set->getMorphVertexStream(), nullptr);
    EXPECT_EQ(scene.vertices->bufferUsers, 1);
    EXPECT_EQ(scene.vertices->flags & ISceneNode::changed_bit, 0u);
    EXPECT_EQ(scene.set->effectivePrimitives().size(), 1u);
}

TEST(PrimitiveSetSceneNode, InPlaceAnimationOfColoursAndVisibility)
{
    CPrimitiveSetSceneNode set;
    set.addPrimitive(Lines, 0, 2, 0);
    set.addPrimitive(Triangles, 0, 3, 0);
    set.addPrimitive(Points, 0, 1, CPrimitiveSetSceneNode::marker_flag);
    set.setPrimitivesVisible(false, false); // not animated: nothing changes
    set.setLineColorIndex(4);
    EXPECT_EQ(set.primitives[0]->flags, 0u);
    EXPECT_EQ(set.primitives[0]->colorIndex, 0);

    ASSERT_TRUE(set.beginAnimation(1));
    set.setPrimitivesVisible(false, false);
    set.setLineColorIndex(4);
    EXPECT_EQ(set.primitives[0]->flags, CPrimitiveSetSceneNode::hidden_flag);
    EXPECT_EQ(set.primitives[1]->flags, CPrimitiveSetSceneNode::hidden_flag);
    EXPECT_EQ(set.primitives[2]->flags, CPrimitiveSetSceneNode::marker_flag); // points stay visible
    EXPECT_EQ(set.primitives[0]->colorIndex, 4);
    EXPECT_EQ(set.primitives[1]->colorIndex, 0);
    set.setPrimitivesVisible(true, false);
    EXPECT_EQ(set.primitives[0]->flags, 0u);
    EXPECT_EQ(set.selectPrimitives(true).size(), 1u);
    EXPECT_EQ(set.selectPrimitives(false).size(), 2u);
}

TEST(PrimitiveSetSceneNode, BoundsAndIdentificationUseTheParentStream)
{
    Scene scene({-5, -5, 5, -5, 0, 5, 40, 40});
    const std::vector<std::uint16_t> beyond = {0, 1, 2, 3, 500}; // 500 is not in the stream
    scene.set->addIndexedPrimitive(Points, beyond.data(), 5, 0, true);
    scene.set->addPrimitive(Triangles, 0, 3, 0);
    EXPECT_EQ(scene.set->updateBoundRect(), (tmmath::rect2r{-5, -5, 40, 40}));
    EXPECT_TRUE(scene.set->is2D(false));

    RecordingProcessor processor({{0, 0, 10}, {0, 0, -1}, 0.5f});
    EXPECT_FALSE(scene.vertices->hitTest(processor)); // nothing identifiable yet
    EXPECT_TRUE(processor.reports.empty());
    EXPECT_TRUE(set_identifier(scene.set.get(), 11, 12, IIdentifyProcessor::identified_model));
    EXPECT_FALSE(scene.vertices->hitTest(processor));
    ASSERT_EQ(processor.reports.size(), 1u);
    EXPECT_EQ(processor.reports[0].objectId, 11u);
    EXPECT_EQ(processor.reports[0].objectSubId, 12u);
    EXPECT_EQ(processor.reports[0].distance, 0.0f); // inside the triangle

    // a node that is not a graphics node is left alone
    boost::intrusive_ptr<ISceneNode> plain(new ISceneNode);
    EXPECT_TRUE(set_identifier(plain.get(), 1, 2, IIdentifyProcessor::identified_geometry));
    EXPECT_FALSE(plain->isIdentifiable());
    EXPECT_TRUE(set_identifier(scene.vertices.get(), 1, 2, IIdentifyProcessor::identified_geometry));
    EXPECT_EQ(scene.vertices->getObjectSubId(), 2u);
}

TEST(PrimitiveSetSceneNode, OwnStopDoesNotEndTheWalk)
{
    Scene scene({0, 0, 1, 1});
    scene.set->addPrimitive(Points, 0, 1, 0);
    scene.set->addPrimitive(Points, 1, 1, 0);
    struct StopAtFirst : IScenePrimitiveEnumerator
    {
        SVertexStream* stream = nullptr;
        int seen = 0;
        bool addPrimitive(const CGraphicsPrimitive*) override { return ++seen > 1; }
        SVertexStream* vertexStream() override { return stream; }
        void setVertexStream(SVertexStream* s) override { stream = s; }
    } stop;
    Pass pass;
    pass.run(*scene.vertices); // the vertex node lists what its children drew
    EXPECT_TRUE(scene.vertices->enumeratePrimitives(&stop)); // the children's answer
    EXPECT_EQ(stop.stream, scene.stream.get());
    EXPECT_EQ(stop.seen, 3); // the vertex node's own stop, then the child's two primitives
}

TEST(PrimitiveSetVariants, HeightFootprintAndBox)
{
    auto* building = new CPrimitiveSetWithHeightSceneNode;
    Scene scene({0, 0, 4, 0, 4, 3, 9, 9}, building);
    building->height = 12;
    building->addPrimitive(Triangles, 0, 3, 0);
    building->addPrimitive(LineStrip, 2, 2, 0); // lines are not part of the footprint
    const std::vector<std::uint16_t> beyond = {1, 70};
    building->addIndexedPrimitive(Points, beyond.data(), 2, 0, true);
    EXPECT_EQ(building->typeCode(), 0x1910113u);
    ASSERT_TRUE(building->computeFootprint());
    EXPECT_EQ(building->getFootprint(),
              (std::vector<tmmath::vector2r>{{0, 0}, {4, 0}, {4, 3}, {4, 0}}));
    float box[6];
    building->getBoundBox(box);
    EXPECT_EQ(box[2], 0.0f);
    EXPECT_EQ(box[5], 12.0f);
    EXPECT_EQ(building->getMorphParameters(), (std::vector<float>{12}));

    CPrimitiveSetWithLevelSceneNode floor;
    floor.level = 3;
    EXPECT_EQ(floor.typeCode(), 0x2900113u);
    EXPECT_EQ(floor.getMorphParameters(), (std::vector<float>{3}));
}

TEST(PrimitiveSetVariants, DirectionalSetIsIdentifiedPointByPoint)
{
    boost::intrusive_ptr<ISceneNode> source(new ISceneNode);
    auto* set = new CDirectionalPrimitiveSetSceneNode(source.get());
    Scene scene({30, 30, 0.5f, 0}, set);
    const std::vector<std::uint16_t> points = {7, 0, 1};
    set->addIndexedPrimitive(Points, points.data(), 3, 0, true);
    set->setIdentifier(3, 4, IIdentifyProcessor::identified_geometry);
    RecordingProcessor processor({{0, 0, 10}, {0, 0, -1}, 0.5f});
    processor.answer = true;
    EXPECT_TRUE(scene.vertices->hitTest(processor));
    ASSERT_EQ(processor.reports.size(), 1u);
    EXPECT_EQ(processor.reports[0].hitPoint, (tmmath::vector3r{0.5f, 0, 1}));
    EXPECT_EQ(processor.reports[0].objectId, 3u);
}

TEST(PrimitiveSetVariants, DirectionalMorphParameterCarriesTheDirectionFlag)
{
    boost::intrusive_ptr<CDirectionalObjectSceneNode> directed(new CDirectionalObjectSceneNode(false, false));
    directed->setAngle(0.0f); // an angle of 0 is still a direction
    boost::intrusive_ptr<CDirectionalObjectSceneNode> undirected(new CDirectionalObjectSceneNode(false, false));
    boost::intrusive_ptr<ISceneNode> plain(new ISceneNode);
    const struct
    {
        ISceneNode* source;
        std::uint32_t bits;
    } cases[] = {{directed.get(), 1}, {undirected.get(), 0}, {plain.get(), 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        CDirectionalPrimitiveSetSceneNode set(c.source);
        const std::vector<float> parameters = set.getMorphParameters();
        ASSERT_EQ(parameters.size(), 1u);
        std::uint32_t bits = 0xdead;
        std::memcpy(&bits, parameters.data(), sizeof bits);
        EXPECT_EQ(bits, c.bits);
    }
}

TEST(PrimitiveSetSceneNode, ReleasingRenderResourcesForgetsFlagsAndBounds)
{
    Scene scene({0, 0, 1, 1});
    scene.set->addPrimitive(Lines, 0, 2, 0);
    EXPECT_EQ(scene.vertices->updateBoundRect(), (tmmath::rect2r{0, 0, 1, 1}));
    scene.set->flags = 0x8 | ISceneNode::changed_bit;
    scene.vertices->releaseRenderResources();
    EXPECT_EQ(scene.set->flags, 0u);
    EXPECT_FALSE(scene.set->hasLocalBoundRect());
    EXPECT_FALSE(scene.vertices->hasLocalBoundRect());
    EXPECT_EQ(scene.vertices->updateBoundRect(), (tmmath::rect2r{0, 0, 1, 1}));
}
