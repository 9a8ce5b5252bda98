// Administrative-area objects over the small demo city: rows, map objects, names, kind labels,
// stable strings and alternative names of territories, larials, divisions and districts.
#include "tests/cartography/objects/MapObjectsFixture.h"

#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"
#include "system/strings/UIString.h"

namespace {

using Cartography::IdentifiedMapObject;
using System::IActiveObject;
using TestSupport::LayerHandle;

// One area kind: its kind string, layer code, label and how its table answers for a row.
struct AreaKind
{
    const char* kind;
    const wchar_t* code;
    const char* label;
    bool indexed;
    VortData::srv_map_dictionary_impl* (*table)(VortData::database&);
};

template <class T>
VortData::srv_map_dictionary_impl* TableOf(VortData::database& db)
{
    return db.get_table<T>();
}

const AreaKind kAreas[] = {
    {"inf:territory", L"UMLRPLCS", "tbl_territory", true, &TableOf<VortData::tbl_territory>},
    {"inf:larial", L"UMLRLREG", "tbl_larial", true, &TableOf<VortData::tbl_larial>},
    {"inf:division", L"UMLRDVSN", "tbl_division", false, &TableOf<VortData::tbl_division>},
    {"inf:district", L"UMLRADM0", "tbl_district", true, &TableOf<VortData::tbl_district>},
};

class AreaObjects : public TestSupport::MapObjectsTest
{
protected:
    void Edit(TestSupport::DirectoryCity& city) override
    {
        // District 1 carries the uid words 1 and 5; district 2 an invalid uid.
        city.Set("district", 1, {{"uid_gtk", 1u}, {"uid_pk", 5u}}).Set("district", 2, {{"uid_pk", 0u}});
    }
    std::wstring NameOf(const AreaKind& area, std::uint32_t row) const
    {
        return area.table(*file_->database())->get_map_oid_query()->name(row);
    }
    int MapObjectOf(const AreaKind& area, std::uint32_t row) const
    {
        return int(area.table(*file_->database())->get_map_oid_query()->map_oid(row));
    }
    System::IActiveObjectPtr Hit(const AreaKind& area, int mapObjectId)
    {
        IdentifiedMapObject hit;
        hit.layer = LayerHandle(area.code);
        hit.id = mapObjectId;
        return factory_->MakeMapObject(hit, {});
    }
};

TEST_F(AreaObjects, AnAreaMadeFromARowReadsItsNameAndMapObjectFromTheTable)
{
    for (const AreaKind& area : kAreas) {
        SCOPED_TRACE(area.kind);
        const System::IActiveObjectPtr object = factory_->CreateObject(Kind(area.kind), 3);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetType(), Kind(area.kind));
        EXPECT_EQ(object->GetId(), 3);
        EXPECT_EQ(object->GetCaption().toString(), QString::fromStdWString(NameOf(area, 3)));
        EXPECT_EQ(object->GetName().toString(), object->GetCaption().toString());
        EXPECT_TRUE(object->GetDescription().isEmpty());
        EXPECT_EQ(object->GetTypeCaption().toString(), QString::fromLatin1(area.label));
        EXPECT_FALSE(object->CanOpen());
        const auto* mapObject = dynamic_cast<const Cartography::CartoObjectBase*>(object.get());
        ASSERT_NE(mapObject, nullptr);
        EXPECT_EQ(mapObject->GetMapObjectId(), MapObjectOf(area, 3));
        EXPECT_EQ(mapObject->GetMapLayerName(), area.code);
        EXPECT_EQ(mapObject->GetObjectTable(), mapObject->GetGeoTable());
        EXPECT_NE(mapObject->GetObjectTable(), nullptr);
    }
}

TEST_F(AreaObjects, AnAreaMadeFromAMapHitFindsItsRowThroughTheIndexButADivisionCannot)
{
    for (const AreaKind& area : kAreas) {
        SCOPED_TRACE(area.kind);
        const int mapObjectId = MapObjectOf(area, 2);
        const System::IActiveObjectPtr object = Hit(area, mapObjectId);
        ASSERT_TRUE(object);
        const auto* mapObject = dynamic_cast<const Cartography::CartoObjectBase*>(object.get());
        EXPECT_EQ(mapObject->GetMapObjectId(), mapObjectId);
        EXPECT_EQ(object->GetId(), area.indexed ? 2 : 0);
        EXPECT_EQ(object->GetCaption().toString(),
                  area.indexed ? QString::fromStdWString(NameOf(area, 2)) : QString());
        EXPECT_EQ(mapObject->GetMapObjectId(), mapObjectId);

        // A map object the index does not hold, and an unknown one, give no row.
        EXPECT_EQ(Hit(area, 999999)->GetId(), 0);
        EXPECT_EQ(Hit(area, IActiveObject::AutoDetect)->GetId(), 0);
        EXPECT_TRUE(Hit(area, IActiveObject::AutoDetect)->GetCaption().toString().isEmpty());
    }
}

TEST_F(AreaObjects, StableStringsCarryTheUniqueIdWhenItIsValid)
{
    const int district = Kind("inf:district");
    EXPECT_EQ(factory_->CreateObject(district, 1)->GetStableString(), QStringLiteral("inf:district|4294967301"));
    EXPECT_EQ(factory_->CreateObject(district, 2)->GetStableString(), QString());   // invalid uid
    const auto unique = boost::dynamic_pointer_cast<Core::IUniqueObject>(factory_->CreateObject(district, 1));
    ASSERT_TRUE(unique);
    EXPECT_EQ(unique->GetUID(), 4294967301ull);
    EXPECT_EQ(unique->GetShortUID(), 5);

    // Back from the stable string: the same kind and row.
    const System::IActiveObjectPtr back = factory_->CreateFromStableString(QStringLiteral(" inf:district | 4294967301 |x"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetType(), district);
    EXPECT_EQ(back->GetId(), 1);
}

TEST_F(AreaObjects, AliasesAreReadOnceAndAliasObjectsNameTheirRow)
{
    // Odd districts have one alias in the demo city, even ones none.
    const QList<QString> odd = factory_->CreateObject(Kind("inf:district"), 1)->GetAliases();
    EXPECT_EQ(odd.size(), 1);
    EXPECT_TRUE(factory_->CreateObject(Kind("inf:district"), 2)->GetAliases().isEmpty());

    const System::IActiveObjectPtr alias = factory_->CreateObject(Kind("inf:district_alias"), 1);
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->GetCaption().toString(), odd.value(0));
    EXPECT_TRUE(alias->GetStableString().isEmpty());
    EXPECT_TRUE(alias->GetTypeCaption().isNull());
    EXPECT_TRUE(dynamic_cast<Cartography::CartoObjectDistrictAlias*>(alias.get()));
}

TEST_F(AreaObjects, WithoutAnOpenCityNothingIsRead)
{
    dataFile_->SetFile({});
    for (const AreaKind& area : kAreas) {
        SCOPED_TRACE(area.kind);
        const System::IActiveObjectPtr byRow(factory_->MakeObject(Kind(area.kind), 4));
        ASSERT_TRUE(byRow);
        EXPECT_EQ(byRow->GetId(), 4);
        EXPECT_TRUE(byRow->GetCaption().toString().isEmpty());
        EXPECT_TRUE(byRow->GetStableString().isEmpty());
        EXPECT_TRUE(byRow->GetAliases().isEmpty());
        EXPECT_EQ(dynamic_cast<const Cartography::CartoObjectBase*>(byRow.get())->GetObjectTable(), nullptr);
        EXPECT_EQ(Hit(area, 100)->GetId(), 0);
    }
}

TEST(MapObjectTables, SingleTableObjectsShareTheirTablesAndHybridsDoNot)
{
    // Without a data-file component every accessor answers null.
    EXPECT_EQ(Cartography::CartoObjectDistrict::staticObjectTable(), nullptr);
    EXPECT_EQ(Cartography::CartoObjectAddress::staticGeoTable(), nullptr);

    TestSupport::DirectoryCity city;
    const auto holder = System::MakeComponentHolder(new TestSupport::DirectoryDataFile(city.Open()));
    EXPECT_EQ(Cartography::CartoObjectTerritory::staticGeoTable(), Cartography::CartoObjectTerritory::staticObjectTable());
    EXPECT_NE(Cartography::CartoObjectAddress::staticGeoTable(), Cartography::CartoObjectAddress::staticObjectTable());
    EXPECT_NE(Cartography::CartoObjectAddress::staticGeoTable(), nullptr);
    EXPECT_EQ(Cartography::CartoObjectDistrict::map_layer_name_, L"UMLRADM0");
    EXPECT_EQ(Cartography::CartoObjectTerritory::map_layer_name_, L"UMLRPLCS");
}

} // namespace
