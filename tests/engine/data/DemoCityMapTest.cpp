#include "MapBlockWalker.h"
#include "VersionStub.h"

#include "data/container/vort_data_file.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/ViewSettings.h"
#include "engine/data/ViewSettingsSection.h"
#include "engine/io/CMemoryFile.h"
#include "engine/style/MapVersion.h"
#include "tools/datafile_builder/datafile_builder.h"
#include "tools/demo_city/city_layout.h"
#include "tools/demo_city/city_plan.h"

#include <boost/make_shared.hpp>
#include <boost/variant/get.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

using bytes = std::vector<unsigned char>;

bytes read_all(const unicore::data_view& view)
{
    bytes out(view.size());
    if (!out.empty())
        view.read_front(out.data(), out.size());
    return out;
}

// The small demo city written at a map format version and its map3d blocks read back through
// the data file.
struct demo_map
{
    demo_city::city_plan plan;
    demo_city::city_tables tables;
    bytes map, version, view, models;
};

demo_map open_demo_map(int major)
{
    demo_map out;
    out.plan = demo_city::make_plan(1, demo_city::city_size::small, major);
    out.tables = demo_city::generate_tables(out.plan);
    const std::string path = testing::TempDir() + "demo-map" + std::to_string(major) + ".qzdat";
    datafile_builder::write_file(path, demo_city::generate(out.plan).build());
    {
        VortData::vort_data_file file(std::wstring(path.begin(), path.end()), false, nullptr);
        out.map = read_all(file.map3d_map_block());
        out.version = read_all(file.map3d_version_block().value());
        out.view = read_all(file.map3d_view_block().value());
        out.models = read_all(file.map3d_models_block().value());
    }
    std::remove(path.c_str());
    return out;
}

std::vector<datafile_builder::cell> column(const demo_city::city_tables& tables, const char* table, const char* name)
{
    const datafile_builder::table* found = tables.find(table);
    for (std::size_t c = 0; found && c < found->columns().size(); ++c)
        if (found->columns()[c].name == name)
            return found->values(c);
    return {};
}

std::uint32_t uint_of(const datafile_builder::cell& cell)
{
    const std::uint32_t* value = boost::get<std::uint32_t>(&cell);
    return value ? *value : 0;
}

// The files of a packed models block, by name.
std::map<std::string, std::string> unpack(const bytes& block)
{
    std::size_t pos = 0;
    const auto number = [&] {
        // Short forms only: the test block has no file or directory of 16 KiB or more.
        const unsigned char first = block.at(pos++);
        if (first < 0x80)
            return std::size_t(first);
        EXPECT_LT(first, 0xC0);
        return std::size_t(first & 0x3F) << 8 | block.at(pos++);
    };
    const std::size_t directory = number();
    std::size_t end = pos + directory, data = end;
    std::map<std::string, std::string> out;
    while (pos < end) {
        const std::size_t length = number();
        const std::string name(block.begin() + pos, block.begin() + pos + length);
        pos += length;
        const std::size_t size = number();
        EXPECT_LE(data + size, block.size());
        out[name] = std::string(block.begin() + data, block.begin() + data + size);
        data += size;
    }
    EXPECT_EQ(data, block.size());
    return out;
}

class DemoCityMap : public testing::TestWithParam<int>
{
};

TEST_P(DemoCityMap, EveryLeafOfEverySublayerDecodes)
{
    const int major = GetParam();
    const demo_map city = open_demo_map(major);

    std::map<std::uint32_t, std::size_t> items_by_sublayer;
    std::set<std::wstring> labels, pois;
    std::set<std::pair<std::int32_t, std::int32_t>> poi_places;
    const std::size_t decoded = walk_map_block(city.map.data(), city.map.size(), major,
                                               [&](std::uint32_t sublayer, const ISceneConstruction& leaf) {
                                                   if (auto* text = dynamic_cast<const TextConstructionData*>(&leaf))
                                                       for (const auto& item : text->items)
                                                           labels.insert(item->text);
                                                   if (auto* poi = dynamic_cast<const PoiWithTextConstructionData*>(&leaf)) {
                                                       items_by_sublayer[sublayer] += poi->items.size();
                                                       for (const auto& item : poi->items) {
                                                           pois.insert(item.caption);
                                                           poi_places.insert({std::int32_t(item.x * 65536),
                                                                              std::int32_t(item.y * 65536)});
                                                       }
                                                   }
                                               });
    EXPECT_GT(decoded, city.plan.buildings);

    // Street labels carry the names of the streets, POI captions the organizations' names.
    std::set<std::wstring> streets, orgs;
    for (const auto& cell : column(city.tables, "street", "name"))
        streets.insert(boost::get<std::wstring>(cell));
    for (const auto& cell : column(city.tables, "org", "name"))
        orgs.insert(boost::get<std::wstring>(cell));
    ASSERT_FALSE(labels.empty());
    for (const std::wstring& label : labels)
        EXPECT_EQ(streets.count(label), 1u) << "a label that is no street's name";
    ASSERT_FALSE(pois.empty());
    for (const std::wstring& caption : pois)
        EXPECT_EQ(orgs.count(caption), 1u) << "a POI that is no organization's";
    // POIs stand at the middle of buildings, in the tables' map units.
    std::set<std::pair<std::int32_t, std::int32_t>> centres;
    for (std::uint32_t b = 1; b <= city.plan.buildings; ++b) {
        const demo_city::map_point centre = demo_city::building_footprint(city.plan, b).centre();
        centres.insert({centre.x, centre.y});
    }
    for (const auto& place : poi_places)
        EXPECT_EQ(centres.count(place), 1u) << "a POI off the buildings at " << place.first << ", " << place.second;

    tme::tml::CMemoryFile* file =
        new tme::tml::CMemoryFile(city.version.data(), std::int32_t(city.version.size()), "");
    const MapDataVersion::MapVersion version(file);
    file->releaseReference();
    EXPECT_EQ(version.format_major(), major);

    // The view document gives every sublayer of the block a drawing version group.
    bytes view = city.view;
    view.push_back(0);
    file = new tme::tml::CMemoryFile(city.map.data(), std::int32_t(city.map.size()), "block");
    const map_data_test::Version stub(major);
    SectionProvider provider(file, &stub);
    file->releaseReference();
    const auto references = provider.getReferencesSection();
    const ViewSettings settings(boost::make_shared<ViewSettingsSection>(view), references);
    for (std::uint32_t s = 0; s < references->sublayerCount(); ++s)
        EXPECT_TRUE(settings.get_sublayer_drawing_version_group(s)) << "sublayer " << s;
    if (major == 1) {
        const ViewSettings old_layout(provider.getViewSettingsSection(), references);
        for (std::uint32_t s = 0; s < references->sublayerCount(); ++s)
            EXPECT_TRUE(old_layout.get_sublayer_drawing_version_group(s)) << "sublayer " << s;
    }
    EXPECT_TRUE(provider.getIndoorSection());
}

INSTANTIATE_TEST_SUITE_P(BothMajorVersions, DemoCityMap, testing::Values(1, 2));

// The large city's map test draws the map from the map's own tables alone: it must be the map
// of the whole file, style folder included.
TEST(DemoCityMap, MapTablesAloneGiveTheSameMap)
{
    for (const int major : {1, 2}) {
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small, major);
        EXPECT_EQ(demo_city::generate_map3d(plan, demo_city::generate_map_tables(plan)).build(),
                  demo_city::generate_map3d(plan, demo_city::generate_tables(plan)).build())
            << "major " << major;
    }
}

TEST(DemoCityMap, AddressesStandInTheirBuildings)
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    const demo_city::city_tables tables = demo_city::generate_tables(plan);
    const auto oids = column(tables, "address_elem", "map_oid");
    const auto xs = column(tables, "address_elem", "map_x");
    const auto ys = column(tables, "address_elem", "map_y");
    ASSERT_EQ(oids.size(), xs.size());
    std::size_t placed = 0;
    for (std::size_t i = 0; i < oids.size(); ++i) {
        const std::uint32_t building = uint_of(oids[i]);
        if (building == 0)
            continue;
        const demo_city::map_rect foot = demo_city::building_footprint(plan, building);
        const std::int32_t x = boost::get<std::int32_t>(xs[i]), y = boost::get<std::int32_t>(ys[i]);
        EXPECT_TRUE(x > foot.min_x && x < foot.max_x && y > foot.min_y && y < foot.max_y) << "address " << i + 1;
        ++placed;
    }
    EXPECT_GT(placed, 0u);
}

TEST(DemoCityMap, ModelsBlockHoldsTheDescriptionAndItsModel)
{
    const demo_map city = open_demo_map(2);
    const auto files = unpack(city.models);
    ASSERT_EQ(files.count("objects.xml"), 1u);
    ASSERT_EQ(files.count("models/house.dae"), 1u);
    const std::string& objects = files.at("objects.xml");
    EXPECT_NE(objects.find("<part layer_id=\"1\""), std::string::npos);
    EXPECT_NE(objects.find("model=\"models/house.dae\""), std::string::npos);
}

} // namespace
