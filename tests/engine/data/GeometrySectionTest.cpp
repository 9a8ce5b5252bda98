#include "MapDataFixture.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometryCodec.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace map_data_test;
using namespace tme::tmrender;
using datafile_builder::concat;

namespace {

const std::int32_t kOne = 65536;

// A block of one layer with one sublayer of the given type whose single leaf holds `records`.
struct OneLeaf
{
    OneLeaf(const std::string& type, const std::vector<bytes>& records, int major = 2, bool withOriginal = false,
            bool split = false, std::vector<std::uint32_t> originals = {}, std::uint16_t hint = 0,
            std::uint32_t firstObject = 0)
        : version(major)
    {
        bytes geometry;
        for (const bytes& record : records)
            geometry.insert(geometry.end(), record.begin(), record.end());
        md::leaf_spec leaf;
        leaf.count = static_cast<std::uint16_t>(records.size());
        leaf.hint = hint;
        leaf.counts = {leaf.count};
        leaf.starts = {0};
        md::tree_spec tree;
        tree.has_heights = has_heights(type);
        tree.single_leaf = true;
        tree.leaves = {leaf};
        md::tree_spec before;
        before.single_leaf = true;
        before.has_heights = tree.has_heights; // a sublayer ahead in the same layer moves the first object number
        md::leaf_spec empty;
        empty.count = static_cast<std::uint16_t>(firstObject);
        empty.counts = {empty.count};
        before.leaves = {empty};
        std::vector<std::pair<std::string, bytes>> sections;
        const md::layer_spec layer{"layer", type, withOriginal, {{"first", type, split}, {"s", type, split}}};
        if (major == 1) {
            md::tree_spec combined;
            combined.single_leaf = true;
            combined.has_heights = tree.has_heights;
            md::leaf_spec both;
            both.counts = {empty.count, leaf.count};
            both.starts = {0, 0};
            combined.leaves = {both};
            sections = {{"references", md::references_project({layer}, minimal_common(), minimal_project())}, {"tree", md::tree_per_layer({combined})}};
        } else {
            sections = {{"references", md::references_plain({layer})}, {"tree", md::tree_per_sublayer({before, tree})}};
        }
        sections.push_back({"geometry", geometry});
        if (withOriginal) {
            sections.push_back({"part_to_original", md::part_to_original(split ? std::vector<std::vector<std::uint32_t>>{
                                                                                     std::vector<std::uint32_t>{}, originals}
                                                                               : std::vector<std::vector<std::uint32_t>>{})});
            sections.push_back({"original_to_part", md::original_to_part(split ? std::vector<std::vector<std::vector<std::uint32_t>>>(2)
                                                                                : std::vector<std::vector<std::vector<std::uint32_t>>>{})});
        }
        file.reset(new MemoryFile(md::block(sections)));
        provider.reset(new SectionProvider(file->file, &version));
    }

    template <typename T>
    boost::shared_ptr<T> read(const std::vector<std::uint32_t>* filter = nullptr)
    {
        const auto root = provider->getTreeSection()->get_root(1);
        const RTreeLeafData* leaf = root->leafData();
        const auto construction = provider->getGeometrySection()->read_geometry(
            file->file, 1, leaf->geometry_start, root->geometryEnd() - leaf->geometry_start, leaf->first_object,
            leaf->capacity_hint, provider->getReferencesSection()->sublayerType(1), filter);
        auto typed = boost::dynamic_pointer_cast<T>(construction);
        EXPECT_TRUE(typed);
        return typed;
    }

    Version version;
    std::unique_ptr<MemoryFile> file;
    std::unique_ptr<SectionProvider> provider;
};

// Counts the scene branches built while installed.
struct NodeBuilderFake
{
    int built = 0;
    SceneNodeBuilder saved = scene_node_builder();
    NodeBuilderFake()
    {
        scene_node_builder() = [this](ISceneConstruction&) {
            ++built;
            return SceneNodePtr(new ISceneNode);
        };
    }
    ~NodeBuilderFake() { scene_node_builder() = saved; }
};

std::vector<float> vertices_of(const PrimitiveSetConstructionData& data)
{
    const SVertexStream* stream = data.vertexStream();
    std::vector<float> vertices(2 * std::size_t(stream->count));
    if (!vertices.empty())
        std::memcpy(vertices.data(), stream->data, vertices.size() * sizeof(float));
    return vertices;
}

// The bounds read_geometry took while decoding (of the set and of each item) equal those
// computed afresh from the vertex stream and the primitives.
void expect_bounds_of_the_stream(PrimitiveSetConstructionData& data)
{
    std::vector<Bounds4> taken{data.bounds};
    for (auto& item : data.items) {
        taken.push_back(item->bounds);
        item->bounds = Bounds4();
    }
    data.bounds = Bounds4();
    data.computeBounds();
    const auto same = [](const Bounds4& a, const Bounds4& b) { return std::equal(a.v, a.v + 4, b.v); };
    EXPECT_TRUE(same(data.bounds, taken[0]));
    for (std::size_t i = 0; i < data.items.size(); ++i)
        EXPECT_TRUE(same(data.items[i]->bounds, taken[i + 1])) << "item " << i;
}

} // namespace

TEST(GeometryCodec, PrefixLengthsAndSignedValues)
{
    const struct
    {
        bytes code;
        std::int32_t value;
    } cases[] = {{{0x3F}, 63}, {{0x40}, -64}, {{0x00}, 0}, {{0x7F}, -1}, {{0x9F, 0xFF}, 8191}, {{0xA0, 0x00}, -8192},
                 {{0xF0, 0, 0, 0, 1}, 1}, {{0xF7, 0xFF, 0xFF, 0xFF, 0xFF}, -1}, {{0xF0, 0x7F, 0xFF, 0xFF, 0xFF}, 0x7FFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(compressed_length(c.code[0]), c.code.size());
        EXPECT_EQ(read_signed_compressed(c.code.data(), static_cast<std::uint32_t>(c.code.size())), c.value);
        // The writer's shortest form reads back.
        const bytes written = md::signed_prefix(c.value);
        EXPECT_EQ(read_signed_compressed(written.data(), static_cast<std::uint32_t>(written.size())), c.value);
    }
    const unsigned char bad5[] = {0xF0, 0x80, 0, 0, 0};
    EXPECT_THROW(read_signed_compressed(bad5, 5), std::overflow_error);
    EXPECT_THROW(read_signed_compressed(bad5, 6), std::overflow_error);
    EXPECT_EQ(read_signed_compressed(nullptr, 3), 0);
    EXPECT_EQ(compressed_length(0xF8), 6u);
    EXPECT_EQ(compressed_length(0xFB), 9u);
    EXPECT_THROW(compressed_length(0xFC), std::runtime_error);

    EXPECT_EQ(fixed_to_float(65536), 1.0f);
    EXPECT_EQ(fixed_to_float(-98304), -1.5f);
    EXPECT_EQ(fixed_to_float(0x7FFFFFFF), 32767.998046875f);
    EXPECT_EQ(fixed_to_float(-2147483647 - 1), -32768.0f);
    EXPECT_EQ(fixed_to_float(1), 1.0f / 65536);
    for (std::int32_t v : {3, -5, 12345678, -16777215})
        EXPECT_EQ(fixed_to_float(v), static_cast<float>(v) / 65536) << v;
}

TEST(GeometrySection, PointsAndPoisWithoutOriginals)
{
    NodeBuilderFake fake;
    OneLeaf points("point", {md::point_record({kOne, 2 * kOne}), md::point_record({-kOne / 2, 0})});
    const auto raster = points.read<RasterConstructionData>();
    ASSERT_EQ(raster->items.size(), 2u);
    EXPECT_EQ(raster->items[1].x, -0.5f);
    EXPECT_EQ(raster->items[0].y, 2.0f);
    EXPECT_FALSE(raster->identifiable);
    EXPECT_TRUE(raster->node);
    EXPECT_EQ(fake.built, 1);

    // Poi labels are the object numbers (skipped records included); identifiers stay 0.
    OneLeaf pois("poi", {md::poi_record({1, 2, 3}, 7), md::poi_record({4, 5, 6}, -8), md::poi_record({}, 9)}, 2, false,
                 false, {}, 0, 5);
    const std::vector<std::uint32_t> keep{0, 2};
    const auto labelled = pois.read<LabelableRasterConstructionData>(&keep);
    ASSERT_EQ(labelled->items.size(), 2u);
    EXPECT_EQ(labelled->items[0].label, 5u);
    EXPECT_EQ(labelled->items[1].label, 7u);
    EXPECT_EQ(labelled->items[1].icon, 9);
    EXPECT_EQ(labelled->items[0].identifier, 0u);
}

TEST(GeometrySection, LinesShareOneStream)
{
    const std::uint8_t level = 3;
    for (int major : {1, 2}) {
        const bool v1 = major == 1;
        OneLeaf block("line_with_level",
                      {md::line_record({{0, 0}, {kOne, 0}, {kOne, kOne}}, &level, v1, 4, 5),
                       md::line_record({}, &level, v1), // no points: no vertices, no primitive
                       md::line_record({{3 * kOne, 0}, {2 * kOne, 0}}, &level, v1, 6, 7)},
                      major);
        const auto lines = block.read<PrimitiveSetConstructionData>();
        ASSERT_EQ(lines->items.size(), 3u) << major;
        EXPECT_EQ(vertices_of(*lines), (std::vector<float>{0, 0, 1, 0, 1, 1, 3, 0, 2, 0}));
        const SPrimitive& second = *lines->items[2]->primitives.at(0);
        EXPECT_EQ(second.first, 3u);
        EXPECT_EQ(second.count, 2u);
        EXPECT_EQ(second.mode, 3u);
        EXPECT_TRUE(lines->items[1]->primitives.empty());
        EXPECT_EQ(lines->items[0]->level, 3);
        EXPECT_EQ(lines->items[2]->lineFlags[0], v1 ? 0u : 6u);
        EXPECT_EQ(lines->items[2]->lineFlags[1], v1 ? 0u : 7u);
        EXPECT_EQ(lines->bounds.v[2], 3.0f);
        expect_bounds_of_the_stream(*lines);
    }
}

TEST(GeometrySection, AreasAndTheirBorders)
{
    const std::vector<md::point2> pentagon{{0, 0}, {kOne, 0}, {2 * kOne, kOne}, {kOne, 2 * kOne}, {0, kOne}};
    const std::vector<bytes> records{md::area_record(pentagon, {{2, 2}}), md::area_record(pentagon, {{3, 1}, {1, 3}}),
                                     md::area_record(pentagon, {})};
    OneLeaf plain("area", records);
    const auto areas = plain.read<PrimitiveSetConstructionData>();
    ASSERT_EQ(areas->items.size(), 1u); // plain areas without originals share one item
    const auto& primitives = areas->items[0]->primitives;
    ASSERT_EQ(primitives.size(), 6u);
    EXPECT_EQ(primitives[0]->mode, 6u);
    EXPECT_EQ(primitives[1]->indexes, (std::vector<std::uint16_t>{2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(primitives[2]->mode, 6u);
    EXPECT_EQ(primitives[2]->first, 5u);
    EXPECT_EQ(primitives[3]->indexes, (std::vector<std::uint16_t>{8, 9, 5, 6}));
    EXPECT_EQ(primitives[4]->kind, 0u);
    EXPECT_EQ(primitives[4]->first, 6u);
    EXPECT_EQ(primitives[4]->count, 3u);
    expect_bounds_of_the_stream(*areas);

    // In a layer with originals every area is its own item with its original's identifier.
    OneLeaf originals("area", records, 2, true, true, {4, 4, 9});
    const auto identified = originals.read<PrimitiveSetConstructionData>();
    ASSERT_EQ(identified->items.size(), 3u);
    EXPECT_TRUE(identified->identifiable);
    EXPECT_EQ(identified->identifyKind, 2u);
    EXPECT_EQ(identified->items[0]->identifier, 5u);
    EXPECT_EQ(identified->items[2]->identifier, 10u);
    expect_bounds_of_the_stream(*identified);

    const std::uint32_t height = 3 * kOne / 2;
    OneLeaf tall("area_with_height", {md::area_record(pentagon, {}, nullptr, &height)});
    EXPECT_EQ(tall.read<PrimitiveSetConstructionData>()->items[0]->height, 1.5f);
}

TEST(GeometrySection, RingsBeyondSixteenBitIndexesAreCopied)
{
    std::vector<md::point2> many(65530, md::point2{kOne, kOne});
    std::vector<md::point2> ring;
    for (int i = 0; i < 10; ++i)
        ring.push_back({i * kOne, 0});
    OneLeaf block("area", {md::area_record(many, {}), md::area_record(ring, {{5, 4}})});
    const auto areas = block.read<PrimitiveSetConstructionData>();
    const SPrimitive& border = *areas->items[0]->primitives.back();
    EXPECT_EQ(border.kind, 0u);
    ASSERT_EQ(border.count, 10u);
    const auto vertices = vertices_of(*areas);
    ASSERT_EQ(vertices.size(), 2u * (65530 + 10 + 10));
    const float expectedX[] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    for (std::uint32_t k = 0; k < border.count; ++k)
        EXPECT_EQ(vertices[2 * (border.first + k)], expectedX[k]);
    expect_bounds_of_the_stream(*areas);
}

TEST(GeometrySection, TextRecords)
{
    OneLeaf block("text",
                  {md::text_record({{0, 0, 0}, {kOne, 2 * kOne, 0}}, 0x21, 9, "Main St"),
                   md::text_record({{kOne, 0, 0}}, 0x0F, 1, "\xEF\xBB\xBFPark"), md::text_record({}, 0, 0, "x")},
                  2, false, false, {}, 0, 4);
    const std::vector<std::uint32_t> keep{0, 2};
    const auto texts = block.read<TextConstructionData>();
    ASSERT_EQ(texts->items.size(), 3u);
    const auto& first = *texts->items[0];
    EXPECT_EQ(first.text, L"Main St");
    EXPECT_EQ(first.styleA, 1u);
    EXPECT_EQ(first.styleB, 2u);
    EXPECT_EQ(first.priority, 9u);
    EXPECT_EQ(first.identifier, 4u);
    ASSERT_EQ(first.path->count, 2u);
    EXPECT_EQ(first.path->data[4], 2.0f);
    EXPECT_EQ(texts->items[1]->text, L"Park");
    EXPECT_EQ(texts->items[1]->styleA, 1u);
    EXPECT_EQ(texts->items[1]->styleB, 0u);
    EXPECT_EQ(texts->items[2]->path->count, 0u); // no points: an empty path
    EXPECT_EQ(texts->items[2]->styleA, 2u);

    const auto filtered = block.read<TextConstructionData>(&keep);
    ASSERT_EQ(filtered->items.size(), 2u);
    EXPECT_EQ(filtered->items[1]->identifier, 6u);
}

TEST(GeometrySection, PoisWithText)
{
    // Without originals: identifiers from twice the first object number, labels with bit 31.
    OneLeaf block("poi_with_text",
                  {md::poi_with_text_record({kOne, 0, 0}, 1, 2, 3, "Cafe"), md::poi_with_text_record({}, 4, 5, 6, "")},
                  1, false, false, {}, 0, 7);
    const auto pois = block.read<PoiWithTextConstructionData>();
    ASSERT_EQ(pois->items.size(), 2u); // as many as read, though the hint is 0
    EXPECT_EQ(pois->items[0].identifier, 14u);
    EXPECT_EQ(pois->items[0].label, 0x8000000Eu);
    EXPECT_EQ(pois->items[1].identifier, 15u);
    EXPECT_EQ(pois->items[1].label, 0x8000000Fu);
    EXPECT_EQ(pois->items[0].caption, L"Cafe");
    EXPECT_EQ(pois->items[0].icon1, 1u);
    EXPECT_EQ(pois->items[0].icon2, 2u);
    EXPECT_EQ(pois->items[0].captionPriority, 3u);
}

TEST(GeometrySection, CursorFollowsSkippedRecordsAndRunsDry)
{
    // A split sublayer: the kept third record gets the third object's original identifier.
    const std::vector<bytes> records(4, md::point_record({0, 0}));
    OneLeaf block("point", records, 2, true, true, {7, 8, 9});
    const std::vector<std::uint32_t> keep{2, 3};
    const auto points = block.read<RasterConstructionData>(&keep);
    ASSERT_EQ(points->items.size(), 2u);
    EXPECT_EQ(points->items[0].identifier, 10u);
    EXPECT_EQ(points->items[1].identifier, 0u); // more records than mapped parts
}

TEST(GeometrySection, RefusesBrokenRecords)
{
    const std::uint8_t level = 1;
    const bytes truncatedLine = [] {
        bytes line = md::line_record({{0, 0}, {kOne, kOne}}, nullptr, false);
        line.pop_back();
        return line;
    }();
    // Two points whose first delta announces 6 bytes.
    bytes badDelta = md::line_record({{0, 0}}, nullptr, false);
    badDelta[0] = 2;
    badDelta.insert(badDelta.end(), {0xF8, 0, 0, 0, 0, 1, 0});
    bytes fiveByteBad = md::line_record({{0, 0}}, nullptr, false);
    fiveByteBad[0] = 2;
    fiveByteBad.insert(fiveByteBad.end(), {0xF0, 0x80, 0, 0, 0, 0});
    bytes invalid = md::line_record({{0, 0}, {0, 0}}, nullptr, false);
    invalid[12] = 0xFC;
    const struct
    {
        std::string type;
        bytes record;
        std::string message;
    } cases[] = {
        {"line", truncatedLine, "Geometry record runs past its block"},
        {"line", badDelta, "integer overflow"},
        {"line", fiveByteBad, "integer overflow"},
        {"line", invalid, "invalid compressed integral format"},
        {"area", md::area_record({{0, 0}, {0, 0}}, {{0, 2}}), "Geometry area border lies outside its vertices"},
        {"area_with_level", md::area_record({}, {{0, 0}}, &level), "Geometry area border lies outside its vertices"},
        {"text", bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a'}, "Geometry record runs past its block"},
        {"point", bytes{1, 2, 3}, "Geometry record runs past its block"},
    };
    for (const auto& c : cases) {
        OneLeaf block(c.type, {c.record});
        try {
            block.read<ISceneConstruction>();
            ADD_FAILURE() << c.type << ": accepted; expected " << c.message;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.type;
        }
    }
    // A 6-byte delta in a skipped record is passed over.
    OneLeaf skipped("line", {badDelta, md::line_record({{kOne, 0}}, nullptr, false)});
    const std::vector<std::uint32_t> second{1};
    EXPECT_EQ(skipped.read<PrimitiveSetConstructionData>(&second)->items.size(), 1u);

    // Unknown types fail even for an empty block; a block outside the section is refused.
    OneLeaf empty("point", {});
    const auto geometry = empty.provider->getGeometrySection();
    EXPECT_THROW(geometry->read_geometry(empty.file->file, 1, 0, 0, 0, 0, 7, nullptr), std::runtime_error);
    EXPECT_THROW(geometry->read_geometry(empty.file->file, 1, 0, 1, 0, 0, 0, nullptr), std::runtime_error);
    EXPECT_TRUE(empty.read<RasterConstructionData>()->items.empty());
}
