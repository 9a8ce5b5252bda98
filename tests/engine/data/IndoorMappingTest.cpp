#include "MapDataFixture.h"

#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/PlanID.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/TreeSection.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <climits>

using namespace map_data_test;
using namespace tme::tmrender;

TEST(PlanID, ValuesHashesAndOrder)
{
    EXPECT_EQ(hash_value(BasePlanID(1, 2)), 3449077523u);
    EXPECT_EQ(hash_value(PlanID(1, 2)), 1207206432u);
    const PlanID none;
    EXPECT_TRUE(none.has_default_ordinal());
    EXPECT_FALSE(none.get_base().is_valid());
    EXPECT_FALSE(BasePlanID(5, 0).is_valid());
    EXPECT_TRUE(BasePlanID(0xFFFFFFFF, 0xFFFFFFFF).is_valid());
    EXPECT_TRUE(BasePlanID(1, 7) < BasePlanID(0xFFFFFFFF, 0));
    EXPECT_FALSE(BasePlanID(0xFFFFFFFF, 0) < BasePlanID(1, 7));
    EXPECT_NE(PlanID(1, 2, 3), PlanID(1, 2, 4));
    EXPECT_EQ(PlanID(1, 2, 3).get_base(), PlanID(1, 2, 4).get_base());
    EXPECT_EQ(PlanID(1, 2, INT_MIN), PlanID(1, 2));
}

namespace {

// Two sublayers of one layer, each a tree of three leaves at one depth.
struct IndoorBlock
{
    IndoorBlock(const std::vector<md::indoor_plan>& plans, const std::vector<md::indoor_sublayer>& sublayers)
        : version(2)
    {
        md::tree_spec tree;
        tree.fanout = 2;
        for (int i = 0; i < 3; ++i) {
            md::leaf_spec leaf;
            leaf.bounds = {i * 10, 0, i * 10 + 5, 5};
            tree.leaves.push_back(leaf);
        }
        tree.leaves[2].bounds = {9, 9, 1, 1}; // empty bounds
        md::tree_spec single;
        single.single_leaf = true;
        single.leaves = {tree.leaves[0]};
        const bytes treeBytes = md::tree_per_sublayer({tree, single});
        const bytes indoor = md::indoor_section(plans, sublayers);
        MemoryFile file(datafile_builder::concat({treeBytes, indoor}));
        refs = boost::make_shared<ReferencesSection>(
            md::references_plain({{"rooms", "", false, {{"plan", "area"}, {"floor", "area"}}}}), version);
        trees = boost::make_shared<TreeSection>(file.file, static_cast<std::uint32_t>(treeBytes.size()), 0, refs, version);
        section = boost::make_shared<IndoorMappingSection>(file.file, static_cast<std::uint32_t>(treeBytes.size()),
                                                           static_cast<std::uint32_t>(indoor.size()), trees);
        leaves = leaves_of(trees->get_root(0));
    }
    Version version;
    boost::shared_ptr<ReferencesSection> refs;
    boost::shared_ptr<TreeSection> trees;
    boost::shared_ptr<IndoorMappingSection> section;
    std::vector<RTreeNode*> leaves;
};

} // namespace

TEST(IndoorMapping, EmptySection)
{
    IndoorBlock block({}, {});
    EXPECT_FALSE(block.section->get_plan_id(block.leaves[0]));
    EXPECT_TRUE(block.section->get_plan_extents().empty());
    EXPECT_TRUE(block.section->get_plan_ordinals().empty());
    EXPECT_FALSE(block.section->is_plan_sublayer(0));
    EXPECT_FALSE(block.section->get_sublayer_kind(0));
    EXPECT_TRUE(block.section->get_plan_links(BasePlanID(1, 1)).empty());
}

TEST(IndoorMapping, PlansOfLeavesKindsLinksAndExtents)
{
    const std::vector<md::indoor_plan> plans{
        {1, 100, {{1, 200}}},
        {0xFFFFFFFF, 0xFFFFFFFF, {}},
        {1, 100, {{1, 300}, {1, 400}}}, // a later record of the same plan replaces its links
        {1, 500, {}},
    };
    const std::vector<md::indoor_sublayer> sublayers{
        // Sublayer 0: leaf 0 on plan 0, leaf 1 on no plan, leaf 2 (empty bounds) on plan 3.
        {0, true, {{0, 0}, {1, 0}, {3, 0}}},
        // Sublayer 0 again with ordinals: its leaves keep their first plan, progress counts both.
        {0, false, {{0, 3}, {1, 7}, {0, 3}}},
        // Sublayer 1: a root that is a leaf takes entry 0; an entry beyond its leaves is passed over.
        {1, false, {{0, 2}, {9, 1}}},
    };
    IndoorBlock block(plans, sublayers);
    const IndoorMappingSection& section = *block.section;

    EXPECT_TRUE(section.get_plan_id(block.leaves[0]) == boost::make_optional(PlanID(1, 100)));
    EXPECT_FALSE(section.get_plan_id(block.leaves[1]));
    EXPECT_TRUE(section.get_plan_id(block.leaves[2]) == boost::make_optional(PlanID(1, 500)));
    EXPECT_TRUE(section.get_plan_id(block.trees->get_root(1).get()) == boost::make_optional(PlanID(1, 100, 2)));

    EXPECT_TRUE(section.is_plan_sublayer(0));
    EXPECT_TRUE(section.is_ordinal_sublayer(0));
    EXPECT_TRUE(section.get_sublayer_kind(0) == boost::optional<std::uint32_t>(0));
    EXPECT_TRUE(section.get_sublayer_kind(1) == boost::optional<std::uint32_t>(1));

    EXPECT_EQ(section.get_plan_links(BasePlanID(1, 100)), (std::vector<BasePlanID>{{1, 300}, {1, 400}}));

    const auto progress = section.get_load_progress();
    EXPECT_EQ(progress->counts(0, PlanID(1, 100)).expected, 1);
    EXPECT_EQ(progress->counts(0, PlanID(1, 100, 3)).expected, 2); // leaves 0 and 2, though mapped before
    EXPECT_EQ(progress->counts(1, PlanID(1, 100, 2)).expected, 1);
    EXPECT_FALSE(progress->is_complete(0, PlanID(1, 100)));
    progress->add_loaded_part(0, PlanID(1, 100));
    EXPECT_TRUE(progress->is_complete(0, PlanID(1, 100)));

    const auto ordinals = section.get_plan_ordinals();
    ASSERT_EQ(ordinals.size(), 1u);
    EXPECT_EQ(ordinals.at(BasePlanID(1, 100)), (std::vector<std::int32_t>{2}));

    ASSERT_EQ(section.get_plan_extents().size(), 2u);
    for (const auto& extent : section.get_plan_extents()) {
        if (extent.plan == BasePlanID(1, 500)) {
            EXPECT_EQ(extent.minX, INT_MAX);
            EXPECT_EQ(extent.maxX, INT_MIN);
        } else {
            EXPECT_EQ(extent.minX, 0);
            EXPECT_EQ(extent.maxX, 5);
        }
    }
}

TEST(IndoorMapping, OrdinalsAreSortedAndDistinct)
{
    IndoorBlock block({{1, 100, {}}}, {{0, false, {{0, 3}, {0, -1}, {0, 3}}}});
    EXPECT_EQ(block.section->get_plan_ordinals().at(BasePlanID(1, 100)), (std::vector<std::int32_t>{-1, 3}));
}

TEST(IndoorMapping, RefusesCountsBeyondTheSection)
{
    const bytes plans = {5, 0, 1, 0, 0, 0}; // five plans announced, one partial
    const bytes sublayers = datafile_builder::concat({bytes{0, 0}, datafile_builder::u32le(1000000)});
    for (const bytes& indoor : {plans, sublayers}) {
        Version version(2);
        md::tree_spec tree;
        tree.single_leaf = true;
        tree.leaves.resize(1);
        const bytes treeBytes = md::tree_per_sublayer({tree});
        MemoryFile file(datafile_builder::concat({treeBytes, indoor}));
        auto refs = boost::make_shared<ReferencesSection>(md::references_plain({{"a", "", false, {{"p", "area"}}}}), version);
        auto trees = boost::make_shared<TreeSection>(file.file, static_cast<std::uint32_t>(treeBytes.size()), 0, refs, version);
        EXPECT_THROW(IndoorMappingSection(file.file, static_cast<std::uint32_t>(treeBytes.size()),
                                          static_cast<std::uint32_t>(indoor.size()), trees),
                     std::runtime_error);
    }
}
