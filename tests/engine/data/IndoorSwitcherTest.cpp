#include "CityBlockFixture.h"

#include "engine/animators/IAnimator.h"
#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/IndoorSwitcher.h"
#include "engine/data/SceneHelpers.h"
#include "engine/data/SectionProvider.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CPlanSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace map_data_test;
using namespace city_block_test;
using namespace tme::tmrender;

namespace {

// A sublayer whose content is the nodes the test gives it; records the indoor plan flag.
struct FakeIndoorSublayer : IIndoorSublayer
{
    explicit FakeIndoorSublayer(std::uint32_t id) : id(id) {}
    std::uint32_t layerId() const override { return id; }
    void setNodePredicate(const NodePredicate& p) override { predicate = p; }
    void setIndoorPlanFlag(bool flag) override { flags.push_back(flag); }
    void visitNodes(const NodePredicate& p) override
    {
        ++visits;
        for (const auto& node : nodes)
            visitSceneNodes(node.get(), p);
    }
    ISceneNode* add(const SceneNodePtr& node)
    {
        nodes.push_back(node);
        return node.get();
    }
    std::uint32_t id;
    NodePredicate predicate;
    std::vector<bool> flags;
    std::vector<SceneNodePtr> nodes;
    int visits = 0;
};

SceneNodePtr plan_node(const PlanID& plan)
{
    boost::intrusive_ptr<CPlanSceneNode> node(new CPlanSceneNode);
    node->setPlanKey(plan);
    return node;
}

SceneNodePtr object_node(std::uint32_t object, std::uint32_t sublayer)
{
    SceneNodePtr node(new CVertexSceneNode);
    set_identifier(node.get(), object, sublayer, IIdentifyProcessor::identified_geometry);
    return node;
}

bool shown(const ISceneNode* node)
{
    return !(node->flags & IndoorSwitcher::hidden_bit);
}

const std::uint32_t kCity = 5;
const BasePlanID kBuilding(1, 1);

struct SwitcherFixture : ::testing::Test
{
    SwitcherFixture()
        : file(city_block()), version(2), sections(file.file, &version),
          progress(sections.getIndoorSection()->get_load_progress())
    {
        switcher.add_data_source(kCity, sections);
        for (auto* sublayer : {&houseLayer, &masterLayer, &floorLayer, &roadLayer})
            switcher.add_sublayer(kCity, boost::shared_ptr<IIndoorSublayer>(sublayer, [](IIndoorSublayer*) {}));
        building = masterLayer.add(plan_node(PlanID(kBuilding)));
        floor1 = floorLayer.add(plan_node(PlanID(kBuilding, 1)));
        floor2 = floorLayer.add(plan_node(PlanID(kBuilding, 2)));
        house = houseLayer.add(object_node(1, houses));
        source = houseLayer.add(object_node(2, houses));
        other = houseLayer.add(object_node(3, houses));
        switcher.set_active_sublayers({{kCity, houses}, {kCity, master}, {kCity, floors}, {kCity, roads}});
    }
    void complete(std::uint32_t sublayer, const PlanID& plan, int parts = 1)
    {
        for (int i = 0; i < parts; ++i)
            progress->add_loaded_part(sublayer, plan);
    }

    MemoryFile file;
    Version version;
    SectionProvider sections;
    boost::shared_ptr<SharedPlanLoadProgress> progress;
    IndoorSwitcher switcher;
    FakeIndoorSublayer houseLayer{houses}, masterLayer{master}, floorLayer{floors}, roadLayer{roads};
    ISceneNode *building, *floor1, *floor2, *house, *source, *other;
    const tmmath::rect2i west{0, 0, 100, 100};
};

TEST_F(SwitcherFixture, SublayersAreFiledByKind)
{
    EXPECT_TRUE(houseLayer.predicate); // holds the plan's source objects
    EXPECT_TRUE(masterLayer.predicate);
    EXPECT_TRUE(floorLayer.predicate);
    EXPECT_FALSE(roadLayer.predicate);
    switcher.update(west);
    EXPECT_EQ(roadLayer.visits, 0);
    EXPECT_EQ(floorLayer.visits, 1);

    // The same id again replaces the first; a sublayer of an unknown source is ignored.
    FakeIndoorSublayer again(floors), stranger(floors);
    switcher.add_sublayer(kCity, boost::shared_ptr<IIndoorSublayer>(&again, [](IIndoorSublayer*) {}));
    switcher.add_sublayer(kCity + 1, boost::shared_ptr<IIndoorSublayer>(&stranger, [](IIndoorSublayer*) {}));
    switcher.update(west);
    EXPECT_EQ(floorLayer.visits, 1);
    EXPECT_EQ(again.visits, 1);
    EXPECT_FALSE(stranger.predicate);
}

TEST_F(SwitcherFixture, MasterPlansShowInViewOnceCompleteAndHideTheirSources)
{
    // Master plans off: nothing is shown, every source object is visible.
    switcher.update(west);
    EXPECT_FALSE(shown(building));
    EXPECT_TRUE(shown(house) && shown(source));

    switcher.set_plan_modes(true, false);
    switcher.update(west);
    EXPECT_FALSE(shown(building)); // not loaded yet
    complete(master, PlanID(kBuilding));
    const struct
    {
        tmmath::rect2i view;
        bool inView;
    } views[] = {{{100, 100, 200, 200}, true}, {{101, 0, 200, 200}, false}, {{-50, -50, 0, 0}, true}};
    for (const auto& v : views) {
        switcher.update(v.view);
        EXPECT_EQ(shown(building), v.inView);
        EXPECT_EQ(shown(house), !v.inView); // the building itself gives way to its plan
        EXPECT_EQ(shown(source), !v.inView);
        EXPECT_TRUE(shown(other));
    }
    EXPECT_EQ(switcher.shown_objects(kCity), (std::vector<BasePlanID>{{1, 1}, {1, 2}}));
    switcher.set_plan_modes(false, false);
    switcher.update(west);
    EXPECT_TRUE(switcher.shown_objects(kCity).empty());
    EXPECT_FALSE(shown(building));
}

TEST_F(SwitcherFixture, AFloorSwitchesOnlyWhenComplete)
{
    switcher.set_plan_modes(true, true);
    complete(master, PlanID(kBuilding));
    switcher.set_requested_plan(PlanID(kBuilding, 1));
    complete(floors, PlanID(kBuilding, 1)); // one of two parts
    switcher.update(west);
    EXPECT_FALSE(switcher.current_plan());
    EXPECT_TRUE(floorLayer.flags.empty()); // not at the request
    EXPECT_FALSE(shown(floor1));
    EXPECT_TRUE(shown(building));

    complete(floors, PlanID(kBuilding, 1));
    for (int frame = 0; frame < 2; ++frame) {
        switcher.update(west);
        EXPECT_TRUE(switcher.current_plan() == PlanID(kBuilding, 1));
        EXPECT_TRUE(shown(floor1));
        EXPECT_FALSE(shown(floor2));
        EXPECT_FALSE(shown(building)); // the floor replaces its building's master plan
        EXPECT_FALSE(shown(source));   // on every frame, not only on the switch
    }
    EXPECT_EQ(floorLayer.flags, std::vector<bool>{false});

    // Floor 2 waits until complete; the switch between floors leaves the flag alone.
    switcher.set_requested_plan(PlanID(kBuilding, 2));
    switcher.update(west);
    EXPECT_TRUE(switcher.current_plan() == PlanID(kBuilding, 1));
    complete(floors, PlanID(kBuilding, 2));
    switcher.update(west);
    EXPECT_TRUE(switcher.current_plan() == PlanID(kBuilding, 2));
    EXPECT_TRUE(shown(floor2) && !shown(floor1));
    EXPECT_EQ(houseLayer.flags, std::vector<bool>{false});

    switcher.set_requested_plan(boost::none);
    switcher.update(west);
    EXPECT_FALSE(switcher.current_plan());
    EXPECT_FALSE(shown(floor2));
    EXPECT_EQ(houseLayer.flags, (std::vector<bool>{false, true}));
}

TEST_F(SwitcherFixture, DisablingGivesTheFlagBackOnce)
{
    switcher.disable_plan_modes();
    switcher.update(west);
    switcher.update(west);
    EXPECT_EQ(masterLayer.flags, std::vector<bool>{true});
    EXPECT_EQ(roadLayer.flags, std::vector<bool>{true}); // every sublayer of a city with indoor data

    // A removed source's sublayers are skipped.
    switcher.remove_data_source(kCity);
    switcher.set_active_sublayers({{kCity, master}});
    switcher.set_plan_modes(true, true);
    switcher.update(west);
    EXPECT_TRUE(switcher.shown_objects(kCity).empty());
}

// Notes the nodes whose animation restarts; does nothing else.
struct RestartLog : ISkinAnimator
{
    void restart(IAnimatedSceneNode* node) override { restarted.push_back(node); }
    void attach(IAnimatedSceneNode*) override {}
    void forget(IAnimatedSceneNode*) override {}
    void detach(IAnimatedSceneNode*) override {}
    bool advance(std::int64_t) override { return false; }
    void finishAll() override {}
    void pause(IAnimatedSceneNode*, std::int64_t) override {}
    void resume(IAnimatedSceneNode*, std::int64_t) override {}
    AnimationState getState(IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override { return false; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const CSceneViewPort&) override {}
    boost::shared_ptr<ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor&) const override
    {
        return {};
    }
    std::vector<IAnimatedSceneNode*> restarted;
};

TEST_F(SwitcherFixture, AHiddenSourceShownAgainRestartsItsMaterialsAnimation)
{
    // The plan's source objects (2) under an animated material: a primitive set, which can be
    // animated, and a vertex node, which cannot; one more primitive set has no material above.
    const boost::intrusive_ptr<CMaterialSceneNode> material(new CMaterialSceneNode);
    const auto animator = boost::make_shared<RestartLog>();
    material->setAnimator(animator);
    const SceneNodePtr animatable(new CPrimitiveSetSceneNode), still(new CVertexSceneNode),
        bare(new CPrimitiveSetSceneNode);
    for (const SceneNodePtr& node : {animatable, still, bare})
        set_identifier(node.get(), 2, houses, IIdentifyProcessor::identified_geometry);
    material->addChild(animatable.get());
    material->addChild(still.get());
    houseLayer.add(material);
    houseLayer.add(bare);

    complete(master, PlanID(kBuilding));
    switcher.set_plan_modes(true, false);
    switcher.update(west);
    ASSERT_FALSE(shown(animatable.get()) || shown(still.get()) || shown(bare.get()));
    EXPECT_TRUE(animator->restarted.empty()); // hiding restarts nothing

    switcher.update({1000, 1000, 2000, 2000}); // the building leaves the view
    ASSERT_TRUE(shown(animatable.get()) && shown(still.get()) && shown(bare.get()));
    EXPECT_EQ(animator->restarted, std::vector<IAnimatedSceneNode*>{material->getAnimatedNode()});
    switcher.update({1000, 1000, 2000, 2000}); // already shown: no second restart
    EXPECT_EQ(animator->restarted.size(), 1u);
}

TEST(IndoorSwitcherInput, ReferencesOutsideTheBlockNameNothing)
{
    // A second plan named by layer 0, with sources in layer 0 and in a layer past the block's.
    MemoryFile file(city_block({{1, 1, {{1, 2}}}, {0, 7, {{0, 3}, {99, 2}}}}));
    Version version(2);
    SectionProvider sections(file.file, &version);
    IndoorSwitcher switcher;
    switcher.add_data_source(kCity, sections);
    FakeIndoorSublayer houseLayer{houses}, roadLayer{roads};
    for (auto* sublayer : {&houseLayer, &roadLayer})
        switcher.add_sublayer(kCity, boost::shared_ptr<IIndoorSublayer>(sublayer, [](IIndoorSublayer*) {}));
    EXPECT_TRUE(houseLayer.predicate); // still a source sublayer through the valid references
    EXPECT_FALSE(roadLayer.predicate);

    // A node of a sublayer the block does not have is left as it is, its children unvisited.
    const SceneNodePtr stranger = object_node(2, 99);
    stranger->flags |= IndoorSwitcher::hidden_bit;
    EXPECT_FALSE(switcher.hide_ordinal_source_objects(kCity, stranger.get()));
    EXPECT_FALSE(shown(stranger.get()));
}

} // namespace
