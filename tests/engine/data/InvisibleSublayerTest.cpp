#include "ObjectBlockFixture.h"
#include "support/SublayerFakes.h"

#include "engine/data/InvisibleSublayerRTree.h"
#include "engine/data/InvisibleSublayerSceneNode.h"
#include "engine/data/TreeSection.h"
#include "engine/io/CMemoryFile.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/IIdentifyProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace map_data_test;
using namespace tme::tmrender;

namespace {

// A read file over the block that notes where each read starts.
struct LoggingFile : tme::tml::CMemoryFile
{
    explicit LoggingFile(const bytes& data) : CMemoryFile(data.data(), std::int32_t(data.size()), "block") {}
    std::int32_t read(void* buffer, std::int32_t size) override
    {
        starts.insert(getPosition());
        return CMemoryFile::read(buffer, size);
    }
    std::set<std::int32_t> starts;
};

// Hands out one shape under every identify class, at a chosen scale; collects nothing.
struct ShapeProcessor : IIdentifyProcessor
{
    bool add_hit(std::uint32_t, std::uint32_t, IdentifyiedObjectType, const tmmath::vector3r&, float,
                      float) override
    {
        return false;
    }
    tmmath::vector2i screen_point() const override { return {0, 0}; }
    float screen_radius(int) const override { return 0; }
    const ShapeMap& regions() const override { return shapes; }
    float currentScale() const override { return scale; }
    ShapeMap shapes;
    float scale = 1;
};

// The points sublayer of the object block ("places"/"a"): leaves A (0,0)-(10,10),
// B (20,0)-(30,10) and C (40,40)-(50,50), read through a logging file. A viewport of 10 mm scene
// units makes one scene unit one map unit.
struct InvisibleFixture
{
    InvisibleFixture()
        : data(ObjectBlock::make()), file(new LoggingFile(data)), version(2), viewport(10.0f, 96.0f)
    {
        sections = boost::make_shared<SectionProvider>(file, &version);
        root = sections->getTreeSection()->get_root(0);
        tree = boost::make_shared<InvisibleSublayerRTree>(0, 0, file, sections->getGeometrySection(), root, 0);
    }
    ~InvisibleFixture() { file->releaseReference(); }

    // The read starts of hit-testing `shape`.
    std::set<std::int32_t> reads_of_hit(const SIdentifyShape& shape)
    {
        ShapeProcessor processor;
        processor.shapes[IIdentifyProcessor::identified_geometry] = shape;
        file->starts.clear();
        tree->hitTest(processor, viewport);
        return file->starts;
    }
    // The read starts of reading the named leaves (by index into A, B, C).
    std::set<std::int32_t> reads_of_leaves(const std::vector<int>& which)
    {
        const auto leaves = leaves_of(root);
        file->starts.clear();
        for (int i : which) {
            const RTreeNode& leaf = *leaves.at(i);
            const RTreeLeafData& content = *leaf.leafData();
            sections->getGeometrySection()->read_geometry(file, 0, content.geometry_start,
                                                          leaf.geometryEnd() - content.geometry_start,
                                                          content.first_object, content.capacity_hint, 0, nullptr);
        }
        return file->starts;
    }

    bytes data;
    LoggingFile* file;
    Version version;
    CSceneViewPort viewport;
    boost::shared_ptr<SectionProvider> sections;
    boost::shared_ptr<RTreeNode> root;
    boost::shared_ptr<InvisibleSublayerRTree> tree;
};

const float not_a_number = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(InvisibleSublayerRTree, ReadsOnlyTheLeavesUnderThePickShape)
{
    InvisibleFixture f;
    ASSERT_EQ(leaves_of(f.root).size(), 3u);
    // Each leaf is told apart by where its reads start.
    ASSERT_FALSE(f.reads_of_leaves({0}).empty());
    ASSERT_NE(f.reads_of_leaves({0}), f.reads_of_leaves({1}));
    ASSERT_NE(f.reads_of_leaves({1}), f.reads_of_leaves({2}));
    const struct
    {
        const char* what;
        SIdentifyShape shape;
        std::vector<int> leaves;
    } cases[] = {
        {"a thin ray straight down", {{5, 5, 10}, {0, 0, -1}, 1}, {0}},
        {"a ray parallel to the map plane tests its origin", {{25, 5, 3}, {1, 0, 0}, 0.5f}, {1}},
        // 45 degrees from 10 above: a square of half side 10 around (35, 35) meets C only
        {"a cone's radius on the plane widens the square", {{35, 35, 10}, {0, 0, -1}, 0.5f}, {2}},
        {"a cone without bound spans every leaf (saturating)", {{100, 100, 10}, {0, 0, -1}, 0}, {0, 1, 2}},
        {"a NaN centre counts as the origin", {{not_a_number, not_a_number, 10}, {0, 0, -1}, 1}, {0}},
        {"nothing under the shape reads nothing", {{15, 30, 10}, {0, 0, -1}, 1}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.reads_of_hit(c.shape), f.reads_of_leaves(c.leaves)) << c.what;
}

TEST(InvisibleSublayerRTree, WithoutAShapeForItsClassReadsNothing)
{
    InvisibleFixture f;
    ShapeProcessor processor;
    processor.shapes[IIdentifyProcessor::identified_model] = {{5, 5, 10}, {0, 0, -1}, 0};
    f.file->starts.clear();
    f.tree->hitTest(processor, f.viewport);
    EXPECT_TRUE(f.file->starts.empty());
}

TEST(InvisibleSublayerSceneNode, AsksTheTreeOnlyInsideItsRangeWithAViewport)
{
    const struct
    {
        boost::optional<IdentifyScaleRange> range;
        float scale;
        bool viewport;
        bool reads;
    } cases[] = {
        {IdentifyScaleRange(10, 50), 30, true, true},
        {IdentifyScaleRange(10, 0), 1e9f, true, true},
        {IdentifyScaleRange(10, 50), 10, true, false},
        {IdentifyScaleRange(10, 50), 51, true, false},
        {boost::none, 30, true, false},
        {IdentifyScaleRange(10, 50), 30, false, false},
    };
    for (const auto& c : cases) {
        InvisibleFixture f;
        const boost::intrusive_ptr<InvisibleSublayerSceneNode> node(new InvisibleSublayerSceneNode(c.range, f.tree));
        node->setViewport(c.viewport ? &f.viewport : nullptr);
        ShapeProcessor processor;
        processor.scale = c.scale;
        processor.shapes[IIdentifyProcessor::identified_geometry] = {{5, 5, 10}, {0, 0, -1}, 0};
        f.file->starts.clear();
        EXPECT_FALSE(node->hitTest(processor));
        EXPECT_EQ(!f.file->starts.empty(), c.reads) << c.scale;
    }
}

TEST(InvisibleSublayer, OnlyAnInvisibleSublayersRootsIdentifyFromTheDataFile)
{
    for (const bool invisible : {true, false}) {
        InvisibleFixture f;
        Sublayer::Inputs in;
        in.name = L"places";
        in.visibility = [](float) -> std::uint32_t { return 1; };
        DrawingVersionGroup::Entry entry;
        entry.drawing_version = sublayer_test::version(L"points", 0);
        entry.identify = IdentifyScaleRange(0, 0);
        in.drawingVersions.entries[screen] = entry;
        in.invisibleTree = f.tree;
        in.invisible = invisible;
        Sublayer sublayer(in);
        sublayer_test::FixedViewPort viewport;
        viewport.setView(sublayer_test::box(0, 0, 10, 10), 500);
        sublayer.setViewport(&viewport);

        ShapeProcessor processor;
        processor.scale = 500;
        processor.shapes[IIdentifyProcessor::identified_geometry] = {{5, 5, 10}, {0, 0, -1}, 0};
        ISceneNode* phase = sublayer.nodeForPhase(L"points");
        ASSERT_NE(phase, nullptr);
        f.file->starts.clear();
        phase->hitTest(processor);
        EXPECT_EQ(!f.file->starts.empty(), invisible) << invisible;

        // Without a viewport the roots cannot place the pick shape on the map.
        sublayer.setViewport(nullptr);
        f.file->starts.clear();
        phase->hitTest(processor);
        EXPECT_TRUE(f.file->starts.empty());
    }
}
