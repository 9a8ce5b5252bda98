#include "engine/symbols/PoiRasterTable.h"
#include "tests/engine/symbols/PoiRecordingMakers.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace {

using Index = std::map<std::uint32_t, std::uint32_t>;

tme::ClassRaster classRaster(std::uint16_t id, const boost::shared_ptr<MapSymbol::RasterItem>& raster, float width,
                             float referenceScale)
{
    tme::ClassRaster result;
    result.classId = id;
    result.raster = raster;
    result.width = width;
    result.referenceScale = referenceScale;
    return result;
}

TEST(PoiRasterTableTest, IndexesEveryRasterByClassAndPixelWidth)
{
    const auto own = SymbolTest::poiRasters({24, 32, 48});
    const auto cafe = SymbolTest::poiRasters({40});
    const auto bar = SymbolTest::poiRasters({16, 16});
    tme::PoiRasterTable table;
    table.prepareRasterTable(own, 24.0f, 5000.0f,
                             {classRaster(7, cafe, 30.0f, 100.0f), classRaster(7, own, 1.0f, 1.0f),
                              classRaster(9, bar, 12.0f, 0.0f)});

    ASSERT_EQ(table.entries.size(), 9u);
    EXPECT_EQ(table.entries[3].surface, cafe->rasters()[0]->surface().get());
    EXPECT_EQ(table.entries[3].hotspot, (tmmath::vector2r{0.5f, 0.5f}));
    EXPECT_EQ(table.defaultGroup.sizeIndex, (Index{{24, 0}, {32, 1}, {48, 2}}));
    EXPECT_EQ(table.defaultGroup.width, 24.0f);
    EXPECT_EQ(table.defaultGroup.referenceScale, 5000.0f);
    ASSERT_EQ(table.classGroups.size(), 2u);
    // A repeated class number keeps its first group; its rasters still take entries 4 to 6.
    EXPECT_EQ(table.groupOf(7).sizeIndex, (Index{{40, 3}}));
    EXPECT_EQ(table.groupOf(7).width, 30.0f);
    EXPECT_EQ(table.groupOf(7).referenceScale, 100.0f);
    // Of equal widths the later raster wins.
    EXPECT_EQ(table.groupOf(9).sizeIndex, (Index{{16, 8}}));
    EXPECT_EQ(&table.groupOf(8), &table.defaultGroup);
    EXPECT_EQ(&table.groupOf(0x10007), &table.defaultGroup);
    ASSERT_NE(table.textureCoordinates, nullptr);
    EXPECT_EQ(table.textureCoordinates->data, nullptr);

    // The scene's icon nodes read the same table: size entries by class, images in entry order.
    const tme::tmrender::SIconImageTable& icons = table.icons;
    ASSERT_EQ(icons.images.size(), table.entries.size());
    for (std::size_t i = 0; i < icons.images.size(); ++i) {
        EXPECT_EQ(icons.images[i].image.get(), table.entries[i].surface) << i;
        EXPECT_EQ(icons.images[i].anchor, table.entries[i].hotspot) << i;
    }
    EXPECT_EQ(icons.defaultSizeEntry.sizeToIndex, table.defaultGroup.sizeIndex);
    EXPECT_EQ(icons.defaultSizeEntry.size, 24.0f);
    EXPECT_EQ(icons.defaultSizeEntry.referenceScale, 5000.0f);
    ASSERT_EQ(icons.sizeEntries.size(), 2u);
    EXPECT_EQ(icons.sizeEntries.at(7).sizeToIndex, (Index{{40, 3}}));
    EXPECT_EQ(icons.sizeEntries.at(7).size, 30.0f);
    EXPECT_EQ(icons.sizeEntries.at(7).referenceScale, 100.0f);
    EXPECT_EQ(icons.sizeEntries.at(9).sizeToIndex, (Index{{16, 8}}));
    EXPECT_EQ(icons.textures, table.textureCoordinates);
}

TEST(PoiRasterTableTest, FillsOnlyOnce)
{
    tme::PoiRasterTable table;
    table.prepareRasterTable(SymbolTest::poiRasters({24}), 24.0f, 0.0f, {});
    const auto stream = table.textureCoordinates;
    table.prepareRasterTable(SymbolTest::poiRasters({32, 48}), 32.0f, 1.0f,
                             {classRaster(1, SymbolTest::poiRasters({8}), 8.0f, 0.0f)});
    EXPECT_EQ(table.entries.size(), 1u);
    EXPECT_TRUE(table.classGroups.empty());
    EXPECT_EQ(table.defaultGroup.sizeIndex, (Index{{24, 0}}));
    EXPECT_EQ(table.defaultGroup.width, 24.0f);
    EXPECT_EQ(table.textureCoordinates, stream);

    // Nodes of one symbol may be asked for on several threads: still one fill.
    tme::PoiRasterTable shared;
    const auto sizes = SymbolTest::poiRasters({24, 32, 48});
    const std::vector<tme::ClassRaster> classes{classRaster(1, sizes, 8.0f, 0.0f)};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] { shared.prepareRasterTable(sizes, 24.0f, 0.0f, classes); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared.entries.size(), 6u);
}

} // namespace
