// The geocoder over the small demo city, the real map object factory and fake map layers: the
// scale table, the search order, the choice among identified hits and coordinate captions.
#include "tests/cartography/objects/MapObjectsFixture.h"

#include "cartography/geocoder/Geocoder.h"
#include "core/common/ICartoData.h"
#include "data/tables/transport/tbl_ctr_station.h"

#include <cmath>
#include <limits>

namespace {

using Cartography::IdentifiedE3DObject;
using TestSupport::Carrier;

// The open city's conversion as a fixed linear one: a map unit is a micro-degree from (37, 55).
class LinearCartoData : public System::QZComponentBase, public Cartography::ICartoData
{
public:
    LinearCartoData() : QZComponentBase("LinearCartoData") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoData>(this);
    }
    Core::GeoPoint MapToGeo(const System::MapPoint& point) override
    {
        Core::GeoPoint geo;
        geo.longitude = geo.latitude = std::numeric_limits<double>::quiet_NaN();
        if (point.IsValid()) {
            geo.longitude = 37 + point.x / 1e6;
            geo.latitude = 55 + point.y / 1e6;
        }
        return geo;
    }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
};

class GeocoderTest : public TestSupport::MapObjectsTest
{
protected:
    void SetUp() override
    {
        MapObjectsTest::SetUp();
        geocoder_ = new Cartography::Geocoder;
        holders_.push_back(System::MakeComponentHolder(geocoder_));
        Resolve<Cartography::IGeocoder>();
    }
    void Place(const Cartography::CarrierBaseOfE3DObjectOfLayerPtr& object) { layers_->objects.push_back(object); }
    // The point as the geocoder made it.
    static boost::shared_ptr<Cartography::ActiveGeocodedPoint> Made(const Cartography::IActiveGeocodedPointPtr& point)
    {
        auto made = boost::dynamic_pointer_cast<Cartography::ActiveGeocodedPoint>(point);
        EXPECT_TRUE(made);
        return made ? made : boost::make_shared<Cartography::ActiveGeocodedPoint>(System::MapPoint(), boost::none, boost::none, -1,
                                                                                  System::IActiveObjectPtr(), System::UIString(),
                                                                                  System::UIString(), -1);
    }
    QString Caption(const Cartography::IActiveGeocodedPointPtr& point) const
    {
        return point ? point->GetCaption().toString() : QStringLiteral("<none>");
    }
    QString StationOfPlatform(std::uint32_t platform) const
    {
        const auto* stops = Table<VortData::tbl_ctr_st_stop>();
        const auto* stations = Table<VortData::tbl_ctr_station>();
        QString name = QString::fromWCharArray(stations->get_station_query()->get_name(stops->get_info_query()->get_station(platform)));
        name[0] = name[0].toUpper();
        return name;
    }
    // A building map object that has an address in the demo city.
    int AddressedBuilding() const
    {
        auto query = Table<VortData::tbl_address_elem>()->get_mapoid_only_query();
        for (std::uint32_t row = 1;; ++row)
            if (query->map_oid(row) != 0)
                return int(query->map_oid(row));
    }
    System::MapPoint At(std::int32_t x, std::int32_t y) const
    {
        System::MapPoint point;
        point.x = x;
        point.y = y;
        return point;
    }

    Cartography::Geocoder* geocoder_ = nullptr;
};

TEST_F(GeocoderTest, ScaleKeysChooseTheNextListUp)
{
    const struct
    {
        int key;
        const wchar_t* first;
        float radius;
        std::size_t size;
    } cases[] = {{-5, L"UMLROSTP", 50, 10},      {0, L"UMLROSTP", 50, 10},        {1400, L"UMLROSTP", 50, 10},
                 {1401, L"UMLROSTP", 50, 10},    {5001, L"UMLROSTP", 200, 10},    {15000, L"UMLROSTP", 200, 10},
                 {15001, L"UMLRLREG", 100, 4},   {100000000, L"UMLRCITY", 5000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto* layers = geocoder_->LayersForScaleKey(c.key);
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(layers->size(), c.size);
        EXPECT_EQ(layers->front().first, c.first);
        EXPECT_EQ(layers->front().second, c.radius);
    }
    EXPECT_EQ(geocoder_->LayersForScaleKey(100000001), nullptr);
    EXPECT_EQ(*geocoder_->LayersForScaleKey(0), *geocoder_->LayersForScaleKey(1400));
    EXPECT_EQ(geocoder_->LayersForScaleKey(15000)->at(5), std::make_pair(std::wstring(L"UMLRLREG"), 100.f));
}

TEST_F(GeocoderTest, TheFirstPairThatFindsSomethingNamesThePoint)
{
    // Platform 1 and building 1 near the point; the platform's pair comes first.
    Place(Carrier(L"UMLROSTP", 1, 1040, 1000, 40));
    Place(Carrier(L"UMLRHOUS", AddressedBuilding(), 1010, 1000, 10));
    const auto byStop = geocoder_->GeocodePoint(At(1000, 1000), 2, 1400.f, 0.f, 1400);
    ASSERT_TRUE(byStop);
    EXPECT_EQ(Caption(byStop), StationOfPlatform(1));
    EXPECT_EQ(Made(byStop)->GetScaleKey(), 0);
    EXPECT_EQ(byStop->GetPointKind(), 2);
    EXPECT_EQ(Made(byStop)->GetPoint(), At(1000, 1000));
    ASSERT_TRUE(byStop->GetFoundObject());
    EXPECT_EQ(byStop->GetFoundObject()->GetType(), Kind("inf:ctr_st_stop"));

    // 6000 units away the platform is beyond the 5000 of radius 50: the building names it.
    layers_->objects.clear();
    Place(Carrier(L"UMLROSTP", 1, 7000, 1000, 6000));
    Place(Carrier(L"UMLRHOUS", AddressedBuilding(), 1010, 1000, 10));
    const auto byBuilding = geocoder_->GeocodePoint(At(1000, 1000), 2, 1400.f, 0.f, 1400);
    ASSERT_TRUE(byBuilding && byBuilding->GetFoundObject());
    EXPECT_EQ(byBuilding->GetFoundObject()->GetType(), Kind("inf:address_elem"));
    EXPECT_FALSE(Caption(byBuilding) == StationOfPlatform(1));
}

TEST_F(GeocoderTest, BuildingsWithoutAddressAndObjectsWithoutNameOrDistanceNeverNameAPoint)
{
    // Building 999999 has no address row; district hit 999999 has no row and so no name;
    // a platform that cannot tell its distance is out of range. The city names the point.
    Place(Carrier(L"UMLROSTP", 1, 1000, 1000, System::ISpatialObject::distance_unknow));
    Place(Carrier(L"UMLRHOUS", 999999, 1000, 1000, 5));
    Place(Carrier(L"UMLRADM0", 999999, 1000, 1000, 5));
    Place(Carrier(L"UMLRCITY", int(Table<VortData::tbl_city>()->get_city_query()->map_oid(1)), 1000, 1000, 5));
    const auto point = geocoder_->GeocodePoint(At(1000, 1000), 2, boost::none, boost::none, 1400);
    ASSERT_TRUE(point && point->GetFoundObject());
    EXPECT_EQ(point->GetFoundObject()->GetType(), Kind("inf:city"));
    EXPECT_FALSE(Caption(point).isEmpty());
}

TEST_F(GeocoderTest, WithoutAnObjectThePointIsNamedByItsCoordinates)
{
    // No conversion: outside the city.
    const auto outside = geocoder_->GeocodePoint(At(1000, 1000), 1, 5000.f, boost::none, 100000001);
    EXPECT_EQ(Caption(outside), QStringLiteral("A location outside of the city"));
    EXPECT_EQ(Made(outside)->GetScaleKey(), 100000001);
    EXPECT_FALSE(outside->GetFoundObject());
    EXPECT_EQ(outside->GetPointKind(), 1);

    holders_.push_back(System::MakeComponentHolder(new LinearCartoData));
    const auto named = geocoder_->MakeCoordinatePoint(At(617300, 755800), 2, boost::none, boost::none, 1400);
    EXPECT_EQ(Caption(named), QString::fromUtf8("55\u00b045'20.88''; 37\u00b037' 2.28''"));
    EXPECT_EQ(Made(named)->GetSecondCaption().toString(), Caption(named));
    EXPECT_EQ(Made(named)->GetScaleKey(), 1400);

    // An unset point searches nothing and has no coordinates.
    Place(Carrier(L"UMLRCITY", 1, 2147483600, 2147483600, 5));
    EXPECT_EQ(Caption(geocoder_->GeocodePoint(System::MapPoint(), 2, boost::none, boost::none, 1400)),
              QStringLiteral("A location outside of the city"));
}

TEST_F(GeocoderTest, AmongIdentifiedHitsASightBeatsAPlatformWhichBeatsABuilding)
{
    const auto hits = [](std::initializer_list<Cartography::CarrierBaseOfE3DObjectOfLayerPtr> objects) {
        QList<IdentifiedE3DObject> list;
        for (const auto& object : objects)
            list.append(IdentifiedE3DObject{object});
        return list;
    };
    const auto* sights = Table<VortData::tbl_sight>();
    auto sightQuery = sights->get_sight_query();
    ASSERT_TRUE(sightQuery->set_row(1));
    const int sight1 = int(sightQuery->map_oid());
    ASSERT_TRUE(sightQuery->set_row(2));
    const int sight2 = int(sightQuery->map_oid());

    const auto chosen = [&](const QList<IdentifiedE3DObject>& list) {
        const auto point = geocoder_->ChooseIdentifiedObject(list, 2, At(5, 6), 1400.f, 0.f);
        return point && point->GetFoundObject() ? point->GetFoundObject() : System::IActiveObjectPtr();
    };
    const auto first = chosen(hits({Carrier(L"UMLRHOUS", AddressedBuilding(), 0, 0), Carrier(L"UMLROSTP", 1, 0, 0),
                                    Carrier(L"UMLRPOIS", sight1, 0, 0), Carrier(L"UMLRPOIS", sight2, 0, 0)}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetType(), Kind("inf:sight"));
    EXPECT_EQ(dynamic_cast<Cartography::CartoObjectBase*>(first.get())->GetMapObjectId(), sight1);

    EXPECT_EQ(chosen(hits({Carrier(L"UMLRHOUS", AddressedBuilding(), 0, 0), Carrier(L"UMLROSTP", 1, 0, 0)}))->GetType(),
              Kind("inf:ctr_st_stop"));
    // A building without an address is passed over; a street has no priority.
    EXPECT_FALSE(chosen(hits({Carrier(L"UMLRHOUS", 999999, 0, 0)})));
    EXPECT_FALSE(chosen(hits({Carrier(L"UMLRULIC", 1, 0, 0), {}})));
    const auto point = geocoder_->ChooseIdentifiedObject(hits({Carrier(L"UMLRHOUS", AddressedBuilding(), 0, 0)}), 2, boost::none,
                                                          boost::none, boost::none);
    ASSERT_TRUE(point);
    EXPECT_EQ(Made(point)->GetPoint(), At(0, 0));   // the building's own centre
}

TEST_F(GeocoderTest, IsTheFactoryOfGeocodedPointsOnlyFromStableStrings)
{
    const int type = Cartography::ActiveGeocodedPoint::ObjectType();
    EXPECT_EQ(geocoder_->GetTypes().count(type), 1u);
    EXPECT_FALSE(geocoder_->CreateObject(type, 1));
    const System::IActiveObjectPtr back =
        System::ActiveObjectFromStableString(QStringLiteral("ActiveGeocodedPoint|v2|0|1|2|||a|b|"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetCaption().toString(), QStringLiteral("b"));
    EXPECT_FALSE(geocoder_->GeocodeObject({}, 2, At(1, 1), boost::none, boost::none));
}

} // namespace
