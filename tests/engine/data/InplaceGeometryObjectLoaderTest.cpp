#include "ObjectBlockFixture.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/InplaceGeometryObjectLoader.h"
#include "engine/data/ObjectPartEnumerator.h"
#include "engine/data/PlanBindingSceneConstruction.h"
#include "engine/data/SublayerRTree.h"
#include "engine/data/TreeSection.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace map_data_test;
using namespace tme::tmrender;

namespace {

tmmath::matrix4r scaling(float s)
{
    return {{s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

struct LoaderFixture
{
    explicit LoaderFixture(float sceneToData = 1.0f)
        : loader(block.file.file, *block.sections, scaling(1.0f), scaling(sceneToData))
    {
    }
    ObjectBlock block;
    InplaceGeometryObjectLoader loader;
};

using Constructions = std::vector<boost::shared_ptr<ISceneConstruction>>;

// The identifiers of each raster construction's items.
std::vector<std::vector<std::uint32_t>> ids_of(const Constructions& constructions)
{
    std::vector<std::vector<std::uint32_t>> out;
    for (const auto& c : constructions) {
        std::vector<std::uint32_t> ids;
        if (c)
            for (const auto& item : static_cast<const RasterConstructionData&>(*c).items)
                ids.push_back(item.identifier);
        out.push_back(ids);
    }
    return out;
}

std::vector<std::uint32_t> enumerated_ids(IObjectPartEnumerator& parts)
{
    std::vector<std::uint32_t> ids;
    for (ObjectPart part = parts.next(); part.construction; part = parts.next())
        ids.push_back(part.object_id);
    return ids;
}

} // namespace

TEST(InplaceGeometryObjectLoader, ObjectSublayersAndParts)
{
    LoaderFixture f;
    const struct
    {
        std::uint32_t object, sublayer;
        std::vector<std::uint32_t> parts;
    } cases[] = {
        {1, 0, {0}}, {2, 0, {1, 2}}, {3, 0, {3, 5}}, {4, 0, {4}}, {5, 1, {6}}, {6, 1, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(f.loader.get_object_sublayer(1, c.object), c.sublayer);
        EXPECT_EQ(f.loader.get_object_parts(1, c.object), c.parts);
    }
    EXPECT_EQ(f.loader.get_sublayer_type(2), 6u); // text
}

TEST(InplaceGeometryObjectLoader, OneConstructionPerLeafInFileOrder)
{
    LoaderFixture f;
    // Object 3 lies in leaves B and C; object 2 twice in leaf A.
    EXPECT_EQ(ids_of(f.loader.load_object_geometry(1, 3)), (std::vector<std::vector<std::uint32_t>>{{3}, {3}}));
    EXPECT_EQ(ids_of(f.loader.load_object_geometry(1, 2)), (std::vector<std::vector<std::uint32_t>>{{2, 2}}));
    // Any order in, ascending out, sublayer by sublayer.
    EXPECT_EQ(ids_of(f.loader.load_objects_geometry(1, {6, 3, 2, 1})),
              (std::vector<std::vector<std::uint32_t>>{{1, 2, 2}, {3}, {3}, {6}}));
    EXPECT_TRUE(f.loader.load_objects_geometry(1, {}).empty());
}

TEST(InplaceGeometryObjectLoader, LoadedLeavesAreCopiedNotRead)
{
    LoaderFixture f;
    const auto leaves = leaves_of(f.block.sections->getTreeSection()->get_root(0));
    auto held = boost::make_shared<RasterConstructionData>();
    for (std::uint32_t id : {100u, 101u, 102u}) {
        RasterConstructionData::DataItem item;
        item.identifier = id;
        held->items.push_back(item);
    }
    const PlanID plan(1, 7, 2);
    set_leaf_loaded(leaves[0], true, boost::make_shared<PlanBindingSceneConstruction>(plan, held));

    const Constructions got = f.loader.load_object_geometry(1, 2); // the parts at 1 and 2 of leaf A
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0]->getType(), ISceneConstruction::plan_binding_kind);
    const auto& bound = static_cast<const PlanBindingSceneConstruction&>(*got[0]);
    EXPECT_TRUE(bound.planId() == plan);
    EXPECT_EQ(ids_of({bound.getConstruction()}), (std::vector<std::vector<std::uint32_t>>{{101, 102}}));
    EXPECT_EQ(held->items.size(), 3u); // the loader's geometry is left as it was

    // Leaf C holds object 4 first, then a part of object 3: loaded or read, parts come in leaf order.
    const Constructions read = f.loader.load_objects_geometry(1, {3, 4});
    auto heldC = boost::make_shared<RasterConstructionData>();
    for (std::uint32_t id : {200u, 201u}) {
        RasterConstructionData::DataItem item;
        item.identifier = id;
        heldC->items.push_back(item);
    }
    set_leaf_loaded(leaves[2], true, heldC);
    const Constructions copied = f.loader.load_objects_geometry(1, {3, 4});
    EXPECT_EQ(ids_of(read), (std::vector<std::vector<std::uint32_t>>{{3}, {4, 3}}));
    EXPECT_EQ(ids_of(copied), (std::vector<std::vector<std::uint32_t>>{{3}, {200, 201}}));
}

TEST(InplaceGeometryObjectLoader, ALeafEndingBeforeItStartsIsNotRead)
{
    LoaderFixture f;
    const auto leaves = leaves_of(f.block.sections->getTreeSection()->get_root(0));
    leaves[1]->setGeometryEnd(leaves[1]->leafData()->geometry_start - 1);
    const Constructions got = f.loader.load_object_geometry(1, 3);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0]);
    EXPECT_EQ(ids_of({got[1]}), (std::vector<std::vector<std::uint32_t>>{{3}}));
}

TEST(InplaceGeometryObjectLoader, BadIdsAreRefusedBeforeAnythingIsRead)
{
    LoaderFixture f;
    using Call = std::function<void(InplaceGeometryObjectLoader&)>;
    const struct
    {
        const char* text;
        Call call;
    } cases[] = {
        {"Invalid layer ID", [](InplaceGeometryObjectLoader& l) { l.get_object_sublayer(0, 0); }},
        {"Invalid layer ID", [](InplaceGeometryObjectLoader& l) { l.get_object_parts(6, 1); }},
        {"Invalid layer ID", [](InplaceGeometryObjectLoader& l) { l.load_objects_geometry(0, {1}); }},
        {"Invalid layer ID", [](InplaceGeometryObjectLoader& l) { l.get_layer_bounds(0); }},
        {"Invalid layer ID", [](InplaceGeometryObjectLoader& l) { l.create_object_part_enumerator(9, {0, 0, 1, 1}); }},
        {"Invalid object ID", [](InplaceGeometryObjectLoader& l) { l.get_object_sublayer(1, 0); }},
        {"Invalid object ID", [](InplaceGeometryObjectLoader& l) { l.load_object_geometry(1, 7); }},
        {"Invalid object ID", [](InplaceGeometryObjectLoader& l) { l.load_objects_geometry(1, {1, 0}); }},
        {"Invalid object ID", [](InplaceGeometryObjectLoader& l) { l.load_objects_geometry(1, {1, 99, 2}); }},
        {"Invalid object ID", [](InplaceGeometryObjectLoader& l) { l.get_object_parts(3, 3); }},
        {"Layer has no identifiable objects", [](InplaceGeometryObjectLoader& l) { l.load_object_geometry(4, 1); }},
        {"Layer has no identifiable objects",
         [](InplaceGeometryObjectLoader& l) { l.create_object_part_enumerator(4, {0, 0, 1, 1}); }},
        {"Invalid sublayer index", [](InplaceGeometryObjectLoader& l) { l.get_sublayer_type(5); }},
    };
    for (const auto& c : cases) {
        try {
            c.call(f.loader);
            ADD_FAILURE() << "no failure, expected " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}

TEST(InplaceGeometryObjectLoader, LayerBoundsJoinTheSublayerRoots)
{
    LoaderFixture f;
    const DataSourceBounds places = f.loader.get_layer_bounds(1);
    EXPECT_EQ(places.min_x, 0);
    EXPECT_EQ(places.min_y, 0);
    EXPECT_EQ(places.max_x, 50);
    EXPECT_EQ(places.max_y, 50);
    EXPECT_EQ(places.min_level, 0);
    EXPECT_EQ(places.max_level, 0);
    const DataSourceBounds empty = f.loader.get_layer_bounds(5);
    EXPECT_EQ(empty.min_x, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(empty.max_level, std::numeric_limits<std::int32_t>::min());
}

TEST(InplaceGeometryObjectLoader, TheSceneRectangleIsTakenToMapDataRoundingHalvesAwayFromZero)
{
    const struct
    {
        const char* what;
        float sceneToData;
        tmmath::rect2i scene;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"19.5 rounds to 20, leaf B's left edge", 0.5f, {39, 0, 39, 0}, {3}},
        {"zero size, one point on leaf B's corner", 10.0f, {3, 0, 3, 0}, {3}},
        {"-0.5 rounds to -1, outside every leaf", 0.5f, {-1, -1, -1, -1}, {}},
        {"beyond the integers saturates and still meets everything", 1e30f, {-1, -1, 1, 1}, {1, 2, 2, 3, 4, 3, 5, 6}},
        {"NaN counts as 0: the leaves at the origin", std::numeric_limits<float>::quiet_NaN(), {5, 5, 6, 6},
         {1, 2, 2, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderFixture f(c.sceneToData);
        const auto parts = f.loader.create_object_part_enumerator(1, c.scene);
        EXPECT_EQ(enumerated_ids(*parts), c.ids);
    }
}

TEST(InplaceGeometryObjectLoader, TheEnumeratorOutlivesTheLoader)
{
    ObjectBlock block;
    boost::shared_ptr<IObjectPartEnumerator> parts;
    {
        tme::tml::IReadFile* own = block.file.file->duplicate();
        InplaceGeometryObjectLoader loader(own, *block.sections, scaling(1.0f), scaling(1.0f));
        own->releaseReference();
        parts = loader.create_object_part_enumerator(1, {20, 0, 30, 10});
    }
    EXPECT_EQ(enumerated_ids(*parts), (std::vector<std::uint32_t>{3}));
}
