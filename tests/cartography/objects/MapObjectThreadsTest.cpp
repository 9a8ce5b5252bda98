// The map object factory and the area objects used from several threads at once, as the list
// loaders of the thread pool use them: shared objects load their records once, the tables built
// from the open city are built once, the cache hands out one object per id.
#include "tests/cartography/objects/MapObjectsFixture.h"

#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"

#include "data/tables/map/tbl_map_layer.h"

#include <thread>

namespace {

using System::IActiveObjectPtr;

class MapObjectThreads : public TestSupport::MapObjectsTest
{
protected:
    template <class... T>
    void Open()
    {
        (Table<T>(), ...);
    }
};

TEST_F(MapObjectThreads, SharedObjectsAndLazyTablesSurviveConcurrentFirstUse)
{
    const int district = Kind("inf:district");
    const int territory = Kind("inf:territory");
    // Objects shared by every thread before any of them reads a record.
    std::vector<IActiveObjectPtr> shared;
    for (int row = 1; row <= 4; ++row)
        shared.push_back(factory_->CreateObject(district, row));
    auto* street = Table<VortData::tbl_street>();
    // The table database opens its tables under a Qt mutex, which ThreadSanitizer cannot see:
    // the tables are opened here, so that the threads only read them.
    Open<VortData::tbl_city, VortData::tbl_geo_umlrcity, VortData::tbl_district, VortData::tbl_division,
         VortData::tbl_larial, VortData::tbl_territory, VortData::tbl_landmark, VortData::tbl_parking,
         VortData::tbl_sight, VortData::tbl_poi, VortData::tbl_street, VortData::tbl_geo_umlrulic,
         VortData::tbl_road_name, VortData::tbl_geo_umlrroad, VortData::tbl_address_elem, VortData::tbl_geo_umlrhous,
         VortData::tbl_ctr_st_stop, VortData::tbl_map_layer, VortData::tbl_territory_alias, VortData::tbl_district_alias,
         VortData::idx_map_to_territory, VortData::idx_map_to_district>();

    constexpr int kThreads = 4;
    std::vector<std::vector<QString>> captions(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                for (const IActiveObjectPtr& object : shared)
                    captions[std::size_t(t)].push_back(object->GetCaption().toString() + object->GetStableString());
                for (int row = 1; row <= 4; ++row) {
                    const IActiveObjectPtr mine = factory_->CreateObject(territory, row);
                    captions[std::size_t(t)].push_back(mine->GetCaption().toString() + mine->GetAliases().join(','));
                }
                Cartography::IdentifiedMapObject hit;
                hit.layer = TestSupport::LayerHandle(L"UMLRADM0");
                hit.id = dynamic_cast<Cartography::CartoObjectBase*>(shared[1].get())->GetMapObjectId();
                captions[std::size_t(t)].push_back(QString::number(factory_->MakeMapObject(hit, {})->GetId()));
                System::DataRecordRef record;
                record.row = 3;
                record.table = street;
                captions[std::size_t(t)].push_back(QString::number(factory_->CreateFromRecord(record)->GetId()));
                captions[std::size_t(t)].push_back(QString::number(factory_->GetMapObjHashCode(L"UMLROSTP", round)));
                factory_->OnLowMemory(1);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(captions[std::size_t(t)], captions[0]);
    EXPECT_EQ(captions[0][4 * 0 + 0].isEmpty(), false);
}

} // namespace
