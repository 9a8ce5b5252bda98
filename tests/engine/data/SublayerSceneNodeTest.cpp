#include "engine/data/SublayerSceneNode.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tme::tmrender;

namespace {

struct Processor : IIdentifyProcessor
{
    float scale = 0;
    std::vector<std::uint32_t> hits;
    ShapeMap shapes;
    float currentScale() const override { return scale; }
    bool add_hit(std::uint32_t object, std::uint32_t, IdentifyiedObjectType, const tmmath::vector3r&, float,
                      float) override
    {
        hits.push_back(object);
        return false; // collect every hit
    }
    tmmath::vector2i screen_point() const override { return {0, 0}; }
    float screen_radius(int) const override { return 0; }
    const ShapeMap& regions() const override { return shapes; }
};

// A node that reports itself as object `id` when hit.
struct Target : ISceneNode
{
    explicit Target(std::uint32_t objectId) : id(objectId) {}
    bool isIdentifiable() const override { return true; }
    bool identifySelf(IIdentifyProcessor& processor) override
    {
        return processor.add_hit(id, 0, IIdentifyProcessor::identified_geometry, {0, 0, 0}, 0, 0);
    }
    std::uint32_t id;
};

std::vector<std::uint32_t> hits_at(ISceneNode& root, float scale)
{
    Processor processor;
    processor.scale = scale;
    root.hitTest(processor);
    return processor.hits;
}

} // namespace

TEST(SublayerSceneNode, AnswersOnlyInsideItsIdentifyRange)
{
    const struct
    {
        boost::optional<IdentifyScaleRange> range;
        float scale;
        bool hit;
    } cases[] = {
        {boost::none, 100, false},
        {IdentifyScaleRange(10, 0), 10, false},  // the lower bound itself is excluded
        {IdentifyScaleRange(10, 0), 1e9f, true}, // upper 0: no upper bound
        {IdentifyScaleRange(10, 50), 50, true},
        {IdentifyScaleRange(10, 50), 51, false},
    };
    for (const auto& c : cases) {
        SublayerSceneNode root(c.range);
        EXPECT_EQ(root.typeCode(), 0x2000u);
        root.addChild(new Target(7));
        EXPECT_EQ(hits_at(root, c.scale).size(), c.hit ? 1u : 0u) << c.scale;
    }
}

TEST(SceneNodeLinks, AddingAChildTwiceMovesItWithoutAnExtraReference)
{
    ISceneNode parent, other;
    SceneNodePtr a(new Target(1)), b(new Target(2));
    parent.addChild(a.get());
    parent.addChild(b.get());
    EXPECT_EQ(a->referenceCount(), 2);
    parent.addChild(a.get()); // to the end of the same list
    EXPECT_EQ(a->referenceCount(), 2);
    EXPECT_EQ(hits_at(parent, 1), (std::vector<std::uint32_t>{1, 2})); // the last child first
    other.addChild(a.get()); // under another parent, with the same reference
    EXPECT_EQ(a->referenceCount(), 2);
    EXPECT_EQ(hits_at(parent, 1), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(a->getParent(), &other);
    b->flags |= 0x8; // nodes switched off with their plan are skipped
    EXPECT_TRUE(hits_at(parent, 1).empty());
}
