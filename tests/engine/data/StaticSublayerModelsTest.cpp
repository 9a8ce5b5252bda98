#include "support/SublayerFakes.h"

#include "engine/data/SceneHelpers.h"

#include <gtest/gtest.h>

using namespace sublayer_test;

namespace {

// How many nodes of the sublayer's stylers draw the object as a building model, and how many of
// those are hidden.
struct ModelCount
{
    int nodes = 0;
    int hidden = 0;
};
ModelCount modelsOf(Sublayer& sublayer, std::uint32_t objectId)
{
    ModelCount count;
    sublayer.impl().visitNodes([&](ISceneNode* node) {
        const IGraphicsSceneNode* id = identified_node(node);
        if (id && id->getObjectId() == objectId && id->getObjectType() == IIdentifyProcessor::identified_model) {
            ++count.nodes;
            count.hidden += (node->flags & 0x1) ? 1 : 0;
        }
        return true;
    });
    return count;
}

// Leaves 0 to 2 draw objects 1 to 3; layer 3 has models for objects 1, 2 and 200 (outside the
// sublayer's objects 1 to 99). The model version applies above scale 0; the selection model
// version above `selectionModelMin`.
struct Models
{
    explicit Models(float selectionModelMin = 0, bool hasModels = true)
    {
        table.objects[3] = {1, 2, 200};
        f.inputs.layerId = 7;
        f.inputs.layerIndex = 3;
        f.inputs.hasModels = hasModels;
        f.inputs.objectModelTable = &table;
        DrawingVersionGroup::Entry& entry = f.inputs.drawingVersions.entries[screen];
        entry.model_drawing_version = version(L"3d", 0);
        entry.selection_model_drawing_version = version(L"selected3d", selectionModelMin);
        f.make();
        for (std::size_t i = 0; i < 3; ++i)
            f.load(i);
        f.view(box(0, 0, 50, 10), 500);
        f.sublayer->processLoadingEvents();
    }
    FakeModelTable table;
    SublayerFixture f{{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}}};
};

TEST(StaticSublayerModels, ModelsReplaceTheFlatGeometryOfTheirObjects)
{
    Models m;
    EXPECT_EQ((ObjectIdSet{1, 2}), m.f.sublayer->impl().modelObjectIds());
    EXPECT_EQ(1, modelsOf(*m.f.sublayer, 1).nodes);
    EXPECT_EQ(0, modelsOf(*m.f.sublayer, 200).nodes);
    EXPECT_TRUE(hangsUnder(m.f.sublayer->nodeForPhase(L"3d")->getFirstChild()->getFirstChild(),
                           m.f.sublayer->nodeForPhase(L"3d")));

    // Flat nodes of model objects are hidden and not identifiable; the others stay as they were.
    struct Case
    {
        std::size_t leaf;
        std::uint32_t flags;
    } cases[] = {{0, 0x11}, {1, 0x11}, {2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.flags, m.f.nodeOf(c.leaf)->flags & 0xFF) << c.leaf;
}

TEST(StaticSublayerModels, ATableForALayerWithoutModelsIsForgotten)
{
    Models m(0, false);
    EXPECT_TRUE(m.f.sublayer->impl().modelObjectIds().empty());
    m.f.sublayer->impl().setObjectModelTable(&m.table);
    EXPECT_TRUE(m.f.sublayer->impl().modelObjectIds().empty());
    EXPECT_EQ(0, modelsOf(*m.f.sublayer, 1).nodes);
    EXPECT_EQ(0u, m.f.nodeOf(0)->flags & 0xFF);
}

TEST(StaticSublayerModels, ReplacingTheTableShowsTheFlatGeometryAgain)
{
    Models m;
    FakeModelTable other;
    other.objects[3] = {2};
    m.f.sublayer->impl().setObjectModelTable(&other);
    EXPECT_EQ((ObjectIdSet{2}), m.f.sublayer->impl().modelObjectIds());
    EXPECT_EQ(0, modelsOf(*m.f.sublayer, 1).nodes);
    EXPECT_EQ(1, modelsOf(*m.f.sublayer, 2).nodes);
    EXPECT_EQ(0u, m.f.nodeOf(0)->flags & 0xFF);
    EXPECT_EQ(0x1u, m.f.nodeOf(1)->flags & 0xF);
}

TEST(StaticSublayerModels, SelectingAModelObjectAddsItsSelectedModel)
{
    struct Case
    {
        float selectionModelMin;
        std::uint32_t selectionFlags; // of the selection node's own geometry
    } cases[] = {
        {0, 0x1},     // the selection model level applies: its model replaces the flat selection
        {1000, 0x0},  // it does not: the flat selection stays visible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectionModelMin);
        Models m(c.selectionModelMin);
        const SceneNodePtr selection = objectNode(1);
        m.f.sublayer->setSelection(1, selection, 5);
        EXPECT_EQ(c.selectionFlags, selection->flags & 0xF);
        const ModelCount models = modelsOf(*m.f.sublayer, 1);
        EXPECT_EQ(2, models.nodes); // the model and the selected model
        EXPECT_EQ(1, models.hidden);

        m.f.sublayer->removeSelection(1);
        EXPECT_EQ(1, modelsOf(*m.f.sublayer, 1).nodes);
        EXPECT_EQ(0, modelsOf(*m.f.sublayer, 1).hidden);
        EXPECT_EQ(nullptr, selection->getParent());
        EXPECT_EQ(0x11u, m.f.nodeOf(0)->flags & 0xFF); // still drawn by its model
    }
}

TEST(StaticSublayerModels, SelectionHidesTheObjectsGeometryUntilRemoved)
{
    Models m;
    const SceneNodePtr selection = objectNode(3);
    m.f.sublayer->setSelection(3, selection, boost::none);
    EXPECT_EQ(0x1u, m.f.nodeOf(2)->flags & 0xF);
    EXPECT_TRUE(hangsUnder(selection.get(), m.f.sublayer->nodeForSelectionPhase(L"selected")));
    EXPECT_EQ(0, modelsOf(*m.f.sublayer, 3).nodes);

    m.f.sublayer->removeSelection(3);
    EXPECT_EQ(0u, m.f.nodeOf(2)->flags & 0xF);
    EXPECT_EQ(nullptr, selection->getParent());
    m.f.sublayer->removeSelection(3); // not selected: nothing
}

TEST(StaticSublayerModels, ANodeBuiltWhileSelectedStartsHidden)
{
    SublayerFixture f{{{0, 0, 10, 10}}};
    f.make();
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->setSelection(1, objectNode(1), boost::none);
    f.load(0);
    f.sublayer->processLoadingEvents();
    EXPECT_EQ(0x1u, f.nodeOf(0)->flags & 0xF);
}

TEST(StaticSublayerModels, WithoutSelectionStylersSelectionIsIgnored)
{
    SublayerFixture f{{{0, 0, 10, 10}}};
    f.inputs.drawingVersions.entries[screen].selection_drawing_version = boost::none;
    f.make();
    f.load(0);
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    const SceneNodePtr selection = objectNode(1);
    f.sublayer->setSelection(1, selection, boost::none);
    EXPECT_EQ(0u, f.nodeOf(0)->flags & 0xF);
    EXPECT_EQ(nullptr, selection->getParent());
}

} // namespace
