#include "tests/directory/DirectoryFixture.h"

#include "directory/panels/EntranceLookups.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::DirectoryCity;
using TestSupport::DirectoryDataFile;

// Filial 1 has two doors (one stored twice), filial 2 only stored zeros. Building 7 of layer 1 has
// the doors 301 and 302, and a door 303 under layer 4; building 8 has one door row stored as 0.
boost::shared_ptr<VortData::vort_data_file> DoorsCity()
{
    DirectoryCity city;
    city.Index("fil_to_doors", {{1, {0, 201, 202}}, {2, {0}}, {3, {203}}});
    city.Replace("map_to_doors", {{{"obj_map_oid", 7u}, {"obj_layer_id", 1u}, {"door_map_oid", 301u}},
                                  {{"obj_map_oid", 7u}, {"obj_layer_id", 4u}, {"door_map_oid", 303u}},
                                  {{"obj_map_oid", 7u}, {"obj_layer_id", 1u}, {"door_map_oid", 302u}},
                                  {{"obj_map_oid", 8u}, {"obj_layer_id", 1u}, {"door_map_oid", 0u}}});
    return city.Open();
}

// A city whose table database holds only a street table.
boost::shared_ptr<VortData::vort_data_file> CityWithoutDoors()
{
    datafile_builder::data_file file;
    file.meta.name = L"x";
    file.main.add("data", datafile_builder::directory().add("street", datafile_builder::bytes{1, 2, 3}));
    return TestSupport::OpenCityBytes(file.build());
}

} // namespace

TEST(EntranceLookups, DoorsOfFilialsAndMapObjects)
{
    const auto holder = System::MakeComponentHolder(new DirectoryDataFile(DoorsCity()));
    const struct
    {
        int filial;
        QList<unsigned int> doors;
    } filials[] = {{1, {201, 202}}, {2, {}}, {3, {203}}, {4, {}}};
    for (const auto& c : filials) {
        EXPECT_EQ(Directory::GetFilialDoors(c.filial), c.doors) << c.filial;
        EXPECT_EQ(Directory::HasFilialDoors(c.filial), !c.doors.isEmpty()) << c.filial;
    }
    const struct
    {
        Directory::MapObjectKey key;
        QList<unsigned int> doors;
    } objects[] = {{{1, 7}, {301, 302}}, {{4, 7}, {303}}, {{2, 7}, {}}, {{1, 8}, {0}}, {{1, 9}, {}}};
    for (const auto& c : objects) {
        EXPECT_EQ(Directory::GetMapObjectDoors(c.key), c.doors) << c.key.layerId << ":" << c.key.mapObjectId;
        EXPECT_EQ(Directory::HasMapObjectDoors(c.key), !c.doors.isEmpty()) << c.key.layerId << ":" << c.key.mapObjectId;
    }
}

TEST(EntranceLookups, NoCityOrNoTableGivesNoDoors)
{
    EXPECT_TRUE(Directory::GetFilialDoors(1).isEmpty());
    EXPECT_FALSE(Directory::HasFilialDoors(1));
    EXPECT_TRUE(Directory::GetMapObjectDoors({1, 7}).isEmpty());
    // A city without the index and the table.
    const auto holder = System::MakeComponentHolder(new DirectoryDataFile(CityWithoutDoors()));
    EXPECT_TRUE(Directory::GetFilialDoors(1).isEmpty());
    EXPECT_FALSE(Directory::HasMapObjectDoors({1, 7}));
    EXPECT_TRUE(Directory::GetMapObjectDoors({1, 7}).isEmpty());
}
