#include "MapDataFixture.h"

#include "engine/data/ReferencesSection.h"
#include "engine/data/TreeSection.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace map_data_test;
using tme::tmrender::ReferencesSection;
using tme::tmrender::RTreeNode;
using tme::tmrender::TreeSection;

namespace {

md::leaf_spec leaf(md::rect bounds, std::uint16_t count, std::uint32_t start, std::int32_t height = 0)
{
    md::leaf_spec l;
    l.bounds = bounds;
    l.count = count;
    l.start = start;
    l.hint = count;
    l.height = height;
    return l;
}

md::leaf_spec layer_leaf(md::rect bounds, std::vector<std::uint16_t> counts, std::vector<std::uint32_t> starts)
{
    md::leaf_spec l;
    l.bounds = bounds;
    l.counts = std::move(counts);
    l.starts = std::move(starts);
    return l;
}

boost::shared_ptr<TreeSection> load(const bytes& tree, std::uint32_t geometrySize, const bytes& references, int major)
{
    MemoryFile file(tree);
    Version version(major);
    auto refs = boost::make_shared<ReferencesSection>(references, version);
    return boost::make_shared<TreeSection>(file.file, static_cast<std::uint32_t>(tree.size()), geometrySize, refs,
                                           version);
}

// Layer "a": a line sublayer and an area_with_height sublayer; layer "b": one point sublayer.
bytes plain_references()
{
    return md::references_plain({{"a", "", false, {{"l", "line"}, {"h", "area_with_height"}}},
                                 {"b", "", false, {{"p", "point"}}}});
}

} // namespace

TEST(TreeSection, PerSublayerLayout)
{
    md::tree_spec lines;
    lines.fanout = 2;
    lines.leaves = {leaf({0, 0, 5, 5}, 2, 0), leaf({5, 0, 9, 5}, 3, 10), leaf({0, 5, 5, 9}, 1, 30)};
    md::tree_spec heights;
    heights.has_heights = true;
    heights.single_leaf = true;
    heights.leaves = {leaf({1, 2, 3, 4}, 4, 40, 7)};
    md::tree_spec points;
    points.leaves = {leaf({0, 0, 1, 1}, 5, 50)};
    const auto section = load(md::tree_per_sublayer({lines, heights, points}), 64, plain_references(), 2);

    const auto lineLeaves = leaves_of(section->get_root(0));
    ASSERT_EQ(lineLeaves.size(), 3u);
    EXPECT_FALSE(section->get_root(0)->isLeaf());
    const std::uint32_t firsts[] = {0, 2, 5}, ends[] = {10, 30, 40};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lineLeaves[i]->leafData()->first_object, firsts[i]);
        EXPECT_EQ(lineLeaves[i]->geometryEnd(), ends[i]);
        EXPECT_EQ(lineLeaves[i]->height(), 0);
    }
    // The root covers its children.
    EXPECT_EQ(section->get_root(0)->maxX(), 9);

    const auto root1 = section->get_root(1);
    ASSERT_TRUE(root1->isLeaf());
    EXPECT_EQ(root1->height(), 7);
    EXPECT_EQ(root1->leafData()->first_object, 6u); // the layer's counter goes on
    EXPECT_EQ(root1->geometryEnd(), 50u);
    // Layer "b" counts from 0; its leaf is the last and ends at the geometry size.
    const auto pointLeaves = leaves_of(section->get_root(2));
    ASSERT_EQ(pointLeaves.size(), 1u);
    EXPECT_EQ(pointLeaves[0]->leafData()->first_object, 0u);
    EXPECT_EQ(pointLeaves[0]->geometryEnd(), 64u);

    EXPECT_EQ(section->get_objects_count(0), 6u);
    EXPECT_EQ(section->get_objects_count(1), 4u);
    const auto range = section->get_object_ranges(1);
    EXPECT_EQ(range.first(), 6u);
    EXPECT_EQ(range.last(), 10u);

    const struct
    {
        std::uint32_t object;
        int leaf;
        std::uint32_t index, length;
    } located[] = {{0, 0, 0, 10}, {2, 1, 0, 20}, {4, 1, 2, 20}, {5, 2, 0, 10}};
    for (const auto& l : located) {
        const auto where = section->locate_object(0, l.object);
        EXPECT_EQ(where.leaf, lineLeaves[l.leaf]) << l.object;
        EXPECT_EQ(where.index, l.index) << l.object;
        EXPECT_EQ(where.geometry_length, l.length) << l.object;
    }
    EXPECT_THROW(section->locate_object(0, 6), std::runtime_error);
}

TEST(TreeSection, PerLayerLayout)
{
    const bytes references = md::references_project({{"a", "line", false, {{}, {}}}});
    md::tree_spec tree;
    tree.leaves = {layer_leaf({0, 0, 5, 5}, {2, 0}, {0, 8}), layer_leaf({5, 5, 9, 9}, {1, 3}, {8, 16})};
    const auto section = load(md::tree_per_layer({tree}), 40, references, 1);

    const auto first = leaves_of(section->get_root(0));
    const auto second = leaves_of(section->get_root(1));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first[0], second[0]); // each sublayer has its own copy of the shape
    EXPECT_EQ(first[0]->geometryEnd(), 8u);
    EXPECT_EQ(second[0]->geometryEnd(), 8u);
    EXPECT_EQ(first[1]->geometryEnd(), 16u);
    EXPECT_EQ(second[1]->geometryEnd(), 40u);
    EXPECT_EQ(second[1]->leafData()->first_object, 3u);
    EXPECT_EQ(second[1]->leafData()->capacity_hint, 0u);

    EXPECT_EQ(section->get_objects_count(0), 3u);
    EXPECT_EQ(section->get_objects_count(1), 3u);
    const auto ranges = section->get_object_ranges(1);
    ASSERT_EQ(ranges.children().size(), 2u);
    EXPECT_EQ(ranges.children()[0].first(), 2u); // the empty range of a leaf without objects
    EXPECT_EQ(ranges.children()[0].last(), 2u);
    EXPECT_TRUE(ranges.contains(5));
    EXPECT_FALSE(ranges.contains(2));
    const auto where = section->locate_object(1, 3);
    EXPECT_EQ(where.leaf, second[1]);
    EXPECT_EQ(where.index, 0u);
    EXPECT_EQ(where.geometry_length, 24u);
}

TEST(TreeSection, RootKeepsItsTreeAndLockAlive)
{
    md::tree_spec tree;
    tree.leaves = {leaf({0, 0, 1, 1}, 1, 0), leaf({0, 0, 1, 1}, 1, 8)};
    boost::shared_ptr<RTreeNode> root;
    {
        const auto section = load(md::tree_per_sublayer({tree}), 16,
                                  md::references_plain({{"a", "", false, {{"p", "point"}}}}), 2);
        root = section->get_root(0);
    }
    ASSERT_EQ(leaves_of(root).size(), 2u);
    root->lock()->lock();
    root->firstChild()->leafData()->loaded = true;
    root->lock()->unlock();
}

TEST(TreeSection, RefusesBrokenTrees)
{
    const bytes references = md::references_plain({{"a", "", false, {{"p", "point"}}}});
    md::tree_spec twoLeaves;
    twoLeaves.leaves = {leaf({0, 0, 1, 1}, 1, 0), leaf({0, 0, 1, 1}, 1, 8)};
    const bytes good = md::tree_per_sublayer({twoLeaves});

    // A root that expects one child, followed by two leaves: the second finds no parent.
    bytes dry = good;
    dry[8 + 16] = 1;
    // Leaf blocks that run backwards, and one past the geometry.
    md::tree_spec backwards;
    backwards.leaves = {leaf({0, 0, 1, 1}, 1, 8), leaf({0, 0, 1, 1}, 1, 0)};
    // Sizes beyond the section.
    bytes oversized = good;
    oversized[4] = 0xFF;
    oversized[5] = 0xFF;
    const struct
    {
        bytes tree;
        std::uint32_t geometrySize;
        const char* message;
    } cases[] = {
        {dry, 16, "Tree section is corrupt"},
        {md::tree_per_sublayer({backwards}), 16, "Tree section leaf geometry is out of order"},
        {good, 4, "Tree section leaf geometry is out of order"},
        {oversized, 16, "Tree section is corrupt"},
        {bytes{1, 2, 3}, 16, "Tree section is corrupt"},
    };
    for (const auto& c : cases) {
        try {
            load(c.tree, c.geometrySize, references, 2);
            ADD_FAILURE() << "accepted; expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TreeSection, DeepTreesNeedNoRecursion)
{
    // 200000 internal nodes in a chain above one leaf: built and freed without deep recursion.
    const std::uint32_t depth = 200000;
    bytes tree = datafile_builder::concat({datafile_builder::u32le(17 * depth), datafile_builder::u32le(24)});
    for (std::uint32_t i = 0; i < depth; ++i) {
        tree.insert(tree.end(), 16, 0);
        tree.push_back(1);
    }
    tree.insert(tree.end(), 24, 0);
    const auto section = load(tree, 0, md::references_plain({{"a", "", false, {{"p", "point"}}}}), 2);
    EXPECT_EQ(leaves_of(section->get_root(0)).size(), 1u);
}

TEST(TreeSection, SingleLeafTreeIsReadWhateverItsLeafSize)
{
    md::tree_spec single;
    single.single_leaf = true;
    single.leaves = {leaf({1, 2, 3, 4}, 3, 0)};
    bytes tree = md::tree_per_sublayer({single});
    tree[4] = tree[5] = tree[6] = tree[7] = 0; // the header's leaf size says nothing
    const auto section = load(tree, 8, md::references_plain({{"a", "", false, {{"p", "point"}}}}), 2);
    const auto root = section->get_root(0);
    ASSERT_TRUE(root->isLeaf());
    EXPECT_EQ(root->leafData()->object_count, 3u);
    EXPECT_EQ(root->maxY(), 4);
    EXPECT_EQ(root->geometryEnd(), 8u);
}
