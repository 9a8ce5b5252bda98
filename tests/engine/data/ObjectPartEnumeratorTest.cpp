#include "ObjectBlockFixture.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/ObjectPartEnumerator.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/TreeSection.h"
#include "engine/io/IReadFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

using namespace map_data_test;
using namespace tme::tmrender;

namespace {

const tmmath::matrix4r identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// (object id, part number) of every part, after checking that each holds exactly one part.
std::vector<std::pair<std::uint32_t, std::uint32_t>> drain(IObjectPartEnumerator& parts)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (ObjectPart part = parts.next(); part.construction; part = parts.next()) {
        const ISceneConstruction& c = *part.construction;
        if (c.getType() == ISceneConstruction::raster_kind)
            EXPECT_EQ(static_cast<const RasterConstructionData&>(c).items.size(), 1u);
        else if (c.getType() == ISceneConstruction::primitive_set_kind)
            EXPECT_EQ(static_cast<const PrimitiveSetConstructionData&>(c).items.size(), 1u);
        else
            ADD_FAILURE() << "unexpected kind " << c.getType();
        out.emplace_back(part.object_id, part.part_number);
    }
    return out;
}

RectObjectPartEnumerator enumerator(const ObjectBlock& block, std::uint32_t layer, tmmath::rect2i rect)
{
    return RectObjectPartEnumerator(block.file.file, layer, rect, block.sections->getReferencesSection(),
                                    block.sections->getTreeSection(), block.sections->getGeometrySection(), identity);
}

} // namespace

TEST(ObjectPartEnumerator, PartsOfTheLeavesMeetingTheRectangleInWalkOrder)
{
    using Parts = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    const struct
    {
        const char* what;
        std::uint32_t layer;
        tmmath::rect2i rect;
        Parts parts;
    } cases[] = {
        // Leaves A, B, C under the root, then sublayer 1's single leaf (the root itself); part
        // numbers run on through the layer's objects.
        {"everything", 0, {-100, -100, 100, 100}, {{1, 0}, {2, 1}, {2, 2}, {3, 3}, {4, 4}, {3, 5}, {5, 6}, {6, 7}}},
        {"touching leaf B's right edge", 0, {30, 5, 35, 8}, {{3, 3}}},
        {"touching leaf C's corner only", 0, {50, 50, 60, 60}, {{4, 4}, {3, 5}}},
        {"nothing there", 0, {100, 100, 200, 200}, {}},
        {"text gives no parts", 1, {-100, -100, 100, 100}, {}},
        {"lines, one part each", 2, {0, 0, 10, 10}, {{1, 0}, {2, 1}}},
        {"a layer without sublayers", 4, {-100, -100, 100, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectBlock block;
        auto parts = enumerator(block, c.layer, c.rect);
        EXPECT_EQ(drain(parts), c.parts);
        EXPECT_FALSE(parts.next().construction); // stays over
        EXPECT_FALSE(parts.next().construction);
    }
}

TEST(ObjectPartEnumerator, APartCarriesItsOwnGeometry)
{
    ObjectBlock block;
    auto parts = enumerator(block, 0, {20, 0, 30, 10});
    const ObjectPart part = parts.next();
    ASSERT_TRUE(part.construction);
    const auto& raster = static_cast<const RasterConstructionData&>(*part.construction);
    ASSERT_EQ(raster.items.size(), 1u);
    EXPECT_EQ(raster.items[0].identifier, 3u);
    EXPECT_FLOAT_EQ(raster.items[0].x, 25.0f);
    EXPECT_FLOAT_EQ(raster.items[0].y, 5.0f);
}

TEST(ObjectPartEnumerator, ALeafEndingBeforeItStartsIsNotRead)
{
    ObjectBlock block;
    const auto leaves = leaves_of(block.sections->getTreeSection()->get_root(0));
    ASSERT_EQ(leaves.size(), 3u);
    leaves[1]->setGeometryEnd(leaves[1]->leafData()->geometry_start - 1);
    auto parts = enumerator(block, 0, {-100, -100, 100, 100});
    EXPECT_EQ(drain(parts), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                {1, 0}, {2, 1}, {2, 2}, {4, 4}, {3, 5}, {5, 6}, {6, 7}}));
}

TEST(ObjectPartEnumerator, ALeafPastTheSectionFailsTheCallerWithoutReading)
{
    ObjectBlock block;
    const auto leaves = leaves_of(block.sections->getTreeSection()->get_root(0));
    leaves[0]->setGeometryEnd(0xFFFFFFF0u);
    auto parts = enumerator(block, 0, {-100, -100, 100, 100});
    EXPECT_THROW(parts.next(), std::runtime_error);
}

TEST(ObjectPartEnumerator, ALayerBeyondTheReferencesIsRefused)
{
    ObjectBlock block;
    EXPECT_THROW(enumerator(block, 5, {0, 0, 1, 1}), std::runtime_error);
}

TEST(ObjectPartEnumerator, KeepsItsFileAlive)
{
    ObjectBlock block;
    tme::tml::IReadFile* own = block.file.file->duplicate();
    auto parts = boost::make_shared<RectObjectPartEnumerator>(
        own, 0, tmmath::rect2i{20, 0, 30, 10}, block.sections->getReferencesSection(),
        block.sections->getTreeSection(), block.sections->getGeometrySection(), identity);
    EXPECT_FALSE(own->releaseReference()); // the enumerator still holds it
    EXPECT_EQ(parts->next().object_id, 3u);
    parts.reset();
}

TEST(ObjectPartEnumerator, FilteredCopiesKeepTheListedPartsInTheirOrder)
{
    const std::vector<std::uint32_t> wanted{2, 0, 9}; // 9 is past the parts
    const std::vector<std::uint32_t> expected{12, 10};

    RasterConstructionData raster;
    auto poi = boost::make_shared<PoiWithTextConstructionData>(3);
    TextConstructionData text;
    PrimitiveSetConstructionData lines;
    lines.geometryType = 1;
    for (std::uint32_t i = 0; i < 3; ++i) {
        RasterConstructionData::DataItem item;
        item.identifier = 10 + i;
        raster.items.push_back(item);
        poi->items[i].identifier = 10 + i;
        text.items.emplace_back(new TextConstructionData::DataItem);
        text.items.back()->identifier = 10 + i;
        lines.items.emplace_back(new PrimitiveSetConstructionData::DataItem);
        lines.items.back()->identifier = 10 + i;
        lines.items.back()->primitives.emplace_back(new SPrimitive);
        lines.items.back()->bounds.add(float(i), float(i));
    }
    auto ids = [](const ISceneConstruction& c) {
        std::vector<std::uint32_t> out;
        switch (c.getType()) {
        case ISceneConstruction::raster_kind:
            for (const auto& item : static_cast<const RasterConstructionData&>(c).items)
                out.push_back(item.identifier);
            break;
        case ISceneConstruction::poi_with_text_kind:
            for (const auto& item : static_cast<const PoiWithTextConstructionData&>(c).items)
                out.push_back(item.identifier);
            break;
        case ISceneConstruction::text_kind:
            for (const auto& item : static_cast<const TextConstructionData&>(c).items)
                out.push_back(item->identifier);
            break;
        case ISceneConstruction::primitive_set_kind:
            for (const auto& item : static_cast<const PrimitiveSetConstructionData&>(c).items) {
                out.push_back(item->identifier);
                EXPECT_EQ(item->primitives.size(), 1u);
            }
            break;
        }
        return out;
    };
    for (const ISceneConstruction* c : std::vector<const ISceneConstruction*>{&raster, poi.get(), &text, &lines}) {
        SCOPED_TRACE(c->getType());
        const auto copy = c->createFiltered(wanted);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getType(), c->getType());
        EXPECT_EQ(ids(*copy), expected);
        EXPECT_EQ(ids(*c).size(), 3u); // the original keeps its parts
    }
    const auto lineCopy = boost::static_pointer_cast<PrimitiveSetConstructionData>(lines.createFiltered(wanted));
    EXPECT_FLOAT_EQ(lineCopy->bounds.v[0], 0.0f); // the kept items' bounds
    EXPECT_FLOAT_EQ(lineCopy->bounds.v[2], 2.0f);
}
