// The map object factory over the small demo city: its kinds and layers, objects made by id, map
// hit, record and stable string, the cache, hash codes and linked directory objects.
#include "tests/cartography/objects/MapObjectsFixture.h"
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"
#include "data/tables/directory/tbl_org.h"
#include "system/objects/ActiveObjectFactory.h"

#include <QCoreApplication>

#include <thread>

namespace {

using Cartography::IdentifiedMapObject;
using System::IActiveObject;
using TestSupport::LayerHandle;

constexpr std::uint32_t kGeoGtk = 0x6E000;

class CartoObjectFactoryTest : public TestSupport::MapObjectsTest
{
protected:
    void Edit(TestSupport::DirectoryCity& city) override
    {
        // Road geometry row 1 has no map object. Map object 3 is linked twice: on the road layer
        // to building row 9, on the building layer to building row 3.
        city.Set("geo_umlrroad", 1, {{"map_oid", 0u}});
        city.Replace("map_to_object", {{{"map_oid", 3u}, {"map_layer_id", 2u}, {"dir_object_gtk", kGeoGtk + 1}, {"dir_object_pk", 9u}},
                                       {{"map_oid", 3u}, {"map_layer_id", 1u}, {"dir_object_gtk", kGeoGtk + 1}, {"dir_object_pk", 3u}},
                                       {{"map_oid", 4u}, {"map_layer_id", 1u}, {"dir_object_gtk", 7u}, {"dir_object_pk", 7u}}});
    }
    System::IActiveObjectPtr Hit(const wchar_t* code, int id)
    {
        IdentifiedMapObject hit;
        hit.layer = LayerHandle(code);
        hit.id = id;
        return factory_->MakeMapObject(hit, TestSupport::Carrier(code, id, 100, 200));
    }
};

TEST_F(CartoObjectFactoryTest, ServesTwentyFiveKindsUnderTheirComponentNames)
{
    const auto& types = factory_->GetTypes();
    EXPECT_EQ(types.size(), 25u);
    for (const auto& type : types) {
        SCOPED_TRACE(System::GetActiveObjectClassName(type.first));
        EXPECT_TRUE(System::HasComponentName(factory_, System::FactoryCategoryName(type.first)));
    }
    EXPECT_EQ(factory_->GetKindCode(Kind("inf:district")), 142);
    EXPECT_EQ(factory_->GetKindCode(Kind("inf:landmark")), 0);
    EXPECT_EQ(types.count(Kind("fake_carto_layer:UMLROSTP")), 1u);
}

TEST_F(CartoObjectFactoryTest, LayerCodesLeadToKindsAndBack)
{
    const struct
    {
        const wchar_t* code;
        const char* kind;
    } layers[] = {{L"UMLRCITY", "inf:geo_umlrcity"}, {L"UMLRHOUS", "inf:geo_umlrhous"}, {L"UMLRULIC", "inf:geo_umlrulic"},
                  {L"UMLRROAD", "inf:geo_umlrroad"}, {L"UMLRADM0", "inf:district"},     {L"UMLRPLCS", "inf:territory"},
                  {L"UMLRPOIS", "inf:sight"},        {L"UMLROSTP", "fake_carto_layer:UMLROSTP"}};
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.kind);
        EXPECT_EQ(factory_->GetTypeByLayerCode(layer.code), Kind(layer.kind));
        EXPECT_STREQ(factory_->GetLayerCodeOfType(Kind(layer.kind)), layer.code);
    }
    EXPECT_STREQ(factory_->GetLayerCodeOfType(Kind("inf:city")), L"UMLRCITY");
    EXPECT_STREQ(factory_->GetLayerCodeOfType(Kind("inf:ctr_st_stop")), L"UMLROSTP");
    EXPECT_EQ(factory_->GetLayerCodeOfType(Kind("inf:street_alias")), nullptr);
    EXPECT_EQ(factory_->GetTypeByLayerCode(nullptr), IActiveObject::UnknownType);
    EXPECT_EQ(factory_->GetTypeByLayerCode(L"NOSUCH"), IActiveObject::UnknownType);

    EXPECT_TRUE(factory_->IsObjectLayer(LayerHandle(L"UMLRHOUS")));
    EXPECT_FALSE(factory_->IsObjectLayer(LayerHandle(L"UMLROSTP")));
    EXPECT_FALSE(factory_->IsObjectLayer(99));

    // Thirteen codes, the stop layer shared by two kinds.
    EXPECT_EQ(factory_->GetLayerHandles().size(), 13);
}

TEST_F(CartoObjectFactoryTest, MapHitsMakeNewObjectsHoldingTheirPresentation)
{
    const System::IActiveObjectPtr building = Hit(L"UMLRHOUS", 7);
    const auto* address = dynamic_cast<Cartography::CartoObjectAddress*>(building.get());
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetRowIdAsMade(), IActiveObject::AutoDetect);
    EXPECT_EQ(address->GetMapObjectId(), 7);
    EXPECT_EQ(building->GetType(), Kind("inf:address_elem"));
    ASSERT_TRUE(building->GetSpatialObject());
    EXPECT_EQ(building->GetSpatialObject()->GetCenter(), (System::SpatialPoint{100, 200, 0}));
    EXPECT_NE(Hit(L"UMLRHOUS", 7), building);

    // Stops come from the fake kind and know their hash code: row 6 multiplies by 17, adds 2;
    // the platform's row is found by it.
    const auto platform = boost::dynamic_pointer_cast<Cartography::CartoObjectStoppingPlatform>(Hit(L"UMLROSTP", 10));
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->GetMapObjHashCode(), 172);
    EXPECT_EQ(platform->GetRowId(), 10);
    EXPECT_EQ(platform->GetType(), Kind("inf:ctr_st_stop"));

    IdentifiedMapObject unknown;
    unknown.layer = 99;
    EXPECT_FALSE(factory_->MakeMapObject(unknown, {}));
}

TEST_F(CartoObjectFactoryTest, ObjectsMadeByIdAreSharedWhileHeld)
{
    const int address = Kind("inf:address_elem");
    const System::IActiveObjectPtr first = factory_->CreateObject(address, 5);
    ASSERT_TRUE(first);
    EXPECT_EQ(factory_->CreateObject(address, 5), first);
    EXPECT_NE(factory_->CreateObject(address, IActiveObject::UnknownId), factory_->CreateObject(address, 0));
    EXPECT_FALSE(factory_->CreateObject(Kind("inf:org"), 5));

    // Cities keep released objects until memory runs short; buildings keep none.
    EXPECT_FALSE(factory_->OnLowMemory(1));
    factory_->CreateObject(Kind("inf:city"), 1);
    EXPECT_FALSE(factory_->OnLowMemory(2));
    EXPECT_TRUE(factory_->OnLowMemory(1));
    EXPECT_FALSE(factory_->OnLowMemory(1));
}

TEST_F(CartoObjectFactoryTest, GeometryRowsBecomeObjectsOfTheirMapObject)
{
    const int road = Kind("inf:geo_umlrroad");
    EXPECT_FALSE(factory_->CreateObject(road, 1));   // its map object is 0
    const System::IActiveObjectPtr second = factory_->CreateObject(road, 2);
    const auto* object = dynamic_cast<Cartography::CartoObjectRoad*>(second.get());
    ASSERT_NE(object, nullptr);
    const auto* geo = Table<VortData::tbl_geo_umlrroad>();
    EXPECT_EQ(object->GetMapObjectId(), int(geo->get_geo_query()->get_map_oid(2)));
    EXPECT_EQ(object->GetRowIdAsMade(), IActiveObject::AutoDetect);
}

TEST_F(CartoObjectFactoryTest, AliasesAreMadeByIdOnly)
{
    EXPECT_TRUE(boost::dynamic_pointer_cast<Cartography::CartoObjectStreetAlias>(
        factory_->CreateObject(Kind("inf:street_alias"), 1)));
    EXPECT_FALSE(factory_->CreateFromStableString(QStringLiteral("inf:street_alias|1")));
}

TEST_F(CartoObjectFactoryTest, RecordsAreMadeByTheirTable)
{
    auto* street = Table<VortData::tbl_street>();
    auto* houses = Table<VortData::tbl_geo_umlrhous>();
    auto* orgs = Table<VortData::tbl_org>();
    const struct
    {
        std::int32_t row;
        VortData::table_base* table;
        const char* kind;   // null: no object
    } records[] = {{0, street, nullptr},  {4, street, "inf:street"}, {4, houses, "inf:address_elem"},
                   {4, orgs, nullptr},    {4, nullptr, nullptr}};
    for (const auto& record : records) {
        SCOPED_TRACE(record.row);
        System::DataRecordRef ref;
        ref.row = record.row;
        ref.table = record.table;
        const System::IActiveObjectPtr object = factory_->CreateFromRecord(ref);
        EXPECT_EQ(bool(object), record.kind != nullptr);
        if (object && record.kind)
            EXPECT_EQ(object->GetType(), Kind(record.kind));
    }
    EXPECT_TRUE(factory_->IsTableOwner(street));
    EXPECT_FALSE(factory_->IsTableOwner(houses));
    EXPECT_FALSE(factory_->IsTableOwner(nullptr));
    EXPECT_EQ(factory_->GetTableOfClass(Kind("inf:street")), street);
    EXPECT_EQ(factory_->GetTableOfClass(Kind("inf:geo_umlrulic")), nullptr);
}

TEST_F(CartoObjectFactoryTest, HashCodesWrapAroundAndFollowTheOpenCity)
{
    const std::uint32_t wrapped = 1000003u * 5000u + 7u;
    EXPECT_EQ(factory_->GetMapObjHashCode(L"UMLRHOUS", 5000), int(wrapped));
    EXPECT_EQ(factory_->GetMapObjHashCode(L"UMLRHOUS", 0), 7);
    EXPECT_EQ(factory_->GetMapObjHashCode(L"LANDMARK", 3), int(2147483647u * 3u + 3u));
    EXPECT_EQ(factory_->GetMapObjHashCode(L"NOSUCH", 5), 0);
    EXPECT_EQ(factory_->GetMapObjHashCode(nullptr, 5), 0);
    EXPECT_EQ(factory_->GetLayerCodeByIndex(1), L"UMLRHOUS");
    EXPECT_EQ(factory_->GetLayerCodeByIndex(13), L"UMLRPLCS");
    for (int outside : {0, 14, -1})
        EXPECT_EQ(factory_->GetLayerCodeByIndex(outside), L"");

    // Closing forgets the table; asked while no city is open, nothing is kept either.
    factory_->OnDataFileAboutToClose();
    dataFile_->SetFile({});
    EXPECT_EQ(factory_->GetMapObjHashCode(L"UMLRHOUS", 1), 0);
    EXPECT_FALSE(factory_->CreateFromRecord({4, Table<VortData::tbl_street>()}));
    TestSupport::DirectoryCity other;
    other.Replace("map_layer", {{{"code", std::wstring(L"UMLRHOUS")}, {"mul", 2}, {"add", 1}}});
    const auto otherFile = other.Open();
    dataFile_->SetFile(otherFile);
    EXPECT_EQ(factory_->GetMapObjHashCode(L"UMLRHOUS", 5), 11);
    System::DataRecordRef ref;
    ref.row = 4;
    ref.table = otherFile->database()->get_table<VortData::tbl_street>();
    EXPECT_TRUE(factory_->CreateFromRecord(ref));
}

TEST_F(CartoObjectFactoryTest, LinkedDirectoryObjectsComeFromTheRowOfTheHitsLayer)
{
    // A directory factory that owns the building geometry table.
    auto* directory = new TestSupport::FakeFactory("Buildings", {Kind("test:building")}, Table<VortData::tbl_geo_umlrhous>());
    holders_.push_back(System::MakeComponentHolder(directory));
    IdentifiedMapObject hit;
    hit.layer = 1;
    hit.id = 3;
    const System::IActiveObjectPtr linked = factory_->FindLinkedObject(hit);
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->GetId(), 3);
    hit.layer = 2;
    EXPECT_EQ(factory_->FindLinkedObject(hit)->GetId(), 9);
    hit.layer = 5;
    EXPECT_FALSE(factory_->FindLinkedObject(hit));
    hit.layer = 1;
    hit.id = 4;   // a uid no table holds
    EXPECT_FALSE(factory_->FindLinkedObject(hit));
    hit.id = 77;
    EXPECT_FALSE(factory_->FindLinkedObject(hit));
}

} // namespace

namespace {

TEST(CartoObjectFactoryStart, AFirstResolutionFromAJobJoinsTheLowMemoryHandlersOnTheGuiThread)
{
    auto* factory = new Cartography::CartoObjectFactory;
    const auto holder = System::MakeComponentHolder(factory);
    auto& handlers = System::IMemoryManagment::GetLowMemoryHandlers()[1];
    std::thread job([] { Resolve<Cartography::ICartoObjectFactory>(); });
    job.join();
    EXPECT_EQ(handlers.count(factory), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(handlers.count(factory), 1u);
}

} // namespace
