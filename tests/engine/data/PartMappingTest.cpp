#include "MapDataFixture.h"

#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/TreeSection.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace map_data_test;
using namespace tme::tmrender;
using datafile_builder::concat;
using datafile_builder::u32le;

namespace {

using Groups = std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>;

// A block file holding the tree, then "part_to_original", then "original_to_part".
struct Mapping
{
    Mapping(const bytes& references, const bytes& tree, const bytes& p2o, const bytes& o2p, int major)
        : version(major), file(concat({tree, p2o, o2p}))
    {
        refs = boost::make_shared<ReferencesSection>(references, version);
        file.file->seek(0);
        trees = boost::make_shared<TreeSection>(file.file, static_cast<std::uint32_t>(tree.size()), 1000, refs, version);
        const auto p2oAt = static_cast<std::uint32_t>(tree.size());
        const auto o2pAt = static_cast<std::uint32_t>(tree.size() + p2o.size());
        originalToPart = boost::make_shared<OriginalToPartSection>(file.file, o2pAt, static_cast<std::uint32_t>(o2p.size()),
                                                                   refs, trees, version);
        if (major == 1)
            originalToPart->load_original_ranges(file.file, p2oAt, static_cast<std::uint32_t>(p2o.size()));
        partToOriginal = boost::make_shared<PartToOriginalSection>(
            file.file, p2oAt, static_cast<std::uint32_t>(p2o.size()), refs, trees, originalToPart, version);
    }
    std::vector<std::uint32_t> ids(std::uint32_t sublayer, std::uint32_t object, std::uint32_t n)
    {
        std::vector<std::uint32_t> buffer(n);
        buffer.resize(partToOriginal->read_original_ids(file.file, sublayer, object, buffer.data(), n));
        return buffer;
    }

    Version version;
    MemoryFile file;
    boost::shared_ptr<ReferencesSection> refs;
    boost::shared_ptr<TreeSection> trees;
    boost::shared_ptr<OriginalToPartSection> originalToPart;
    boost::shared_ptr<PartToOriginalSection> partToOriginal;
};

md::leaf_spec leaf(std::uint16_t count, std::uint32_t start)
{
    md::leaf_spec l;
    l.count = count;
    l.start = start;
    return l;
}

md::leaf_spec layer_leaf(std::vector<std::uint16_t> counts, std::vector<std::uint32_t> starts)
{
    md::leaf_spec l;
    l.counts = std::move(counts);
    l.starts = std::move(starts);
    return l;
}

// Per-sublayer layout: sublayer A (not split, objects 0..9) and B (split, objects 10..17 as
// parts of originals 10..15).
Mapping per_sublayer()
{
    md::tree_spec a, b;
    a.leaves = {leaf(4, 0), leaf(6, 10)};
    b.leaves = {leaf(8, 20)};
    return Mapping(md::references_plain({{"houses", "", true, {{"A", "area", false}, {"B", "area", true}}}}),
                   md::tree_per_sublayer({a, b}), md::part_to_original({{10, 10, 11, 12, 13, 13, 14, 15}}),
                   md::original_to_part({{{10, 11}, {12}, {13}, {14, 15}, {16}, {17}}}), 2);
}

// Per-layer layout: sublayer 0 holds objects 0, 1, 2, 5, 6 and sublayer 1 objects 3, 4; each part
// is its own original.
Mapping per_layer()
{
    md::tree_spec tree;
    tree.leaves = {layer_leaf({3, 2}, {0, 10}), layer_leaf({2, 0}, {20, 30})};
    return Mapping(md::references_project({{"houses", "area", true, {{}, {}}}}), md::tree_per_layer({tree}),
                   md::part_to_original({{0, 1, 2, 3, 4, 5, 6}}),
                   md::original_to_part({{{0}, {1}, {2}, {3}, {4}, {5}, {6}}}), 1);
}

} // namespace

TEST(PartMapping, PerSublayerLayout)
{
    Mapping m = per_sublayer();
    EXPECT_EQ(m.originalToPart->original_count(0), 10u);
    EXPECT_EQ(m.originalToPart->original_count(1), 6u);
    const IdRangeTree b = m.originalToPart->original_id_range(1);
    EXPECT_EQ(b.first(), 11u);
    EXPECT_EQ(b.last(), 17u);
    EXPECT_EQ(m.originalToPart->sublayer_of_original(0, 12), 1u);
    EXPECT_EQ(m.originalToPart->sublayer_of_original(0, 3), 0u);
    EXPECT_EQ(m.originalToPart->sublayer_of_original(0, 20), 2u);

    EXPECT_EQ(m.originalToPart->parts_of_original(m.file.file, 1, 13), (std::vector<std::uint32_t>{14, 15}));
    EXPECT_EQ(m.originalToPart->parts_of_original(m.file.file, 1, 15), (std::vector<std::uint32_t>{17}));
    EXPECT_EQ(m.originalToPart->parts_of_original(m.file.file, 0, 3), (std::vector<std::uint32_t>{3}));
    EXPECT_TRUE(m.originalToPart->parts_of_original(m.file.file, 1, 16).empty());

    EXPECT_EQ(m.originalToPart->group_by_sublayer(0, {3, 4, 12}), (Groups{{0, {3, 4}}, {1, {12}}}));
    EXPECT_EQ(m.originalToPart->group_by_sublayer(0, {3, 20, 12}), (Groups{{0, {3}}}));

    EXPECT_EQ(m.ids(1, 10, 5), (std::vector<std::uint32_t>{10, 10, 11, 12, 13}));
    EXPECT_EQ(m.ids(1, 16, 5), (std::vector<std::uint32_t>{14, 15}));
    EXPECT_TRUE(m.ids(1, 18, 5).empty());
    EXPECT_TRUE(m.ids(1, 2, 5).empty());
    EXPECT_EQ(m.ids(0, 8, 5), (std::vector<std::uint32_t>{8, 9}));
    EXPECT_EQ(m.partToOriginal->original_id_base(m.file.file, 0, 4), 4u);
}

TEST(PartMapping, PerLayerLayout)
{
    Mapping m = per_layer();
    const IdRangeTree ranges = m.originalToPart->original_id_range(0);
    ASSERT_EQ(ranges.children().size(), 2u);
    EXPECT_EQ(ranges.children()[0].first(), 1u);
    EXPECT_EQ(ranges.children()[0].last(), 4u);
    EXPECT_EQ(ranges.children()[1].first(), 6u);
    EXPECT_EQ(ranges.children()[1].last(), 8u);
    EXPECT_EQ(m.originalToPart->original_count(0), 5u);
    EXPECT_EQ(m.originalToPart->original_count(1), 2u);
    EXPECT_EQ(m.originalToPart->sublayer_of_original(0, 4), 1u);
    EXPECT_EQ(m.originalToPart->sublayer_of_original(0, 6), 0u);
    EXPECT_EQ(m.originalToPart->sublayer_of_original(0, 9), 2u);
    EXPECT_EQ(m.originalToPart->group_by_sublayer(0, {0, 3, 5}), (Groups{{0, {0, 5}}, {1, {3}}}));
    EXPECT_EQ(m.originalToPart->parts_of_original(m.file.file, 0, 6), (std::vector<std::uint32_t>{6}));
    EXPECT_EQ(m.originalToPart->parts_of_original(m.file.file, 0, 2), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(m.ids(1, 3, 10), (std::vector<std::uint32_t>{3, 4, 5, 6}));
    EXPECT_TRUE(m.ids(1, 7, 10).empty());
    EXPECT_EQ(m.partToOriginal->original_id_base(m.file.file, 0, 5), 5u);
}

TEST(PartMapping, RefusesTablesAndOffsetsOutsideTheirLists)
{
    md::tree_spec tree;
    tree.leaves = {layer_leaf({2}, {0})};
    const bytes references = md::references_project({{"houses", "area", true, {{}}}});
    // Offsets that run backwards: original 0's parts would end before they start.
    const bytes backwards = concat({u32le(8), u32le(8), u32le(4), u32le(0), u32le(7), u32le(9)});
    Mapping m(references, md::tree_per_layer({tree}), md::part_to_original({{0, 1}}), backwards, 1);
    EXPECT_THROW(m.originalToPart->parts_of_original(m.file.file, 0, 0), std::runtime_error);

    // A table whose lists do not fit in the section.
    const bytes tooLong = concat({u32le(400), u32le(1)});
    EXPECT_THROW(Mapping(references, md::tree_per_layer({tree}), tooLong, backwards, 1), std::runtime_error);
    const bytes noTable = u32le(1);
    EXPECT_THROW(Mapping(references, md::tree_per_layer({tree}), md::part_to_original({{0, 1}}), noTable, 1),
                 std::runtime_error);
}
