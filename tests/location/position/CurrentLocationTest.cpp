// The location checker and the "My location" object, over a fake location service and map.
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/IGeocoder.h"
#include "system/objects/ActiveObject.h"
#include "location/position/ActiveCurrentLocationPoint.h"
#include "location/position/LocationChecker.h"
#include "location/position/LocationService.h"
#include "system/registry/Resolve.h"
#include "tests/location/position/FakeSources.h"

#include "tests/core/settings/SettingsFakes.h"

#include <gtest/gtest.h>

namespace {

using Record = qzLocation::Data::Location;

Record Fix(double accuracy, double longitude = 37.6, double latitude = 55.75)
{
    Record fix(longitude, latitude, accuracy);
    fix.method = Record::MethodSatellite;
    return fix;
}

// The point a geocoder hands back; only its presence counts here.
class FakeGeocodedPoint : public System::ActiveObject<Cartography::IActiveGeocodedPoint>
{
public:
    System::ActiveObjectType GetType() const override { return 1; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return {}; }
    int GetPointKind() const override { return 1; }
    System::IActiveObjectPtr GetFoundObject() const override { return {}; }
};

class FakeGeocoder : public TestSupport::FakeComponent<Cartography::IGeocoder>
{
public:
    FakeGeocoder() : FakeComponent("Geocoder") {}
    Cartography::IActiveGeocodedPointPtr GeocodeObject(const System::IActiveObjectPtr&, int,
                                                       const boost::optional<System::MapPoint>&,
                                                       const boost::optional<float>&,
                                                       const boost::optional<float>&) override
    {
        return {};
    }
    Cartography::IActiveGeocodedPointPtr GeocodePoint(const System::MapPoint& point, int kind,
                                                      const boost::optional<float>&, const boost::optional<float>&,
                                                      int scaleKey) override
    {
        asked = point;
        args = {kind, scaleKey};
        return made;
    }
    Cartography::IActiveGeocodedPointPtr MakeCoordinatePoint(const System::MapPoint&, int,
                                                             const boost::optional<float>&,
                                                             const boost::optional<float>&, int) override
    {
        return {};
    }
    System::MapPoint asked;
    std::pair<int, int> args;
    Cartography::IActiveGeocodedPointPtr made = boost::make_shared<FakeGeocodedPoint>();
};

class CurrentLocation : public ::testing::Test
{
protected:
    template <class C>
    C* Add(C* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(CurrentLocation, TheCheckerNeedsAServiceAMapAndAnAccuracyBelowTheLimit)
{
    Location::LocationChecker checker;
    EXPECT_FALSE(checker.IsLocationInCity());
    EXPECT_FALSE(checker.IsLocationAccurate(3000));
    auto* service = Add(new TestSupport::FakeLocationService);
    Record noAccuracy;
    Record::Set(noAccuracy.latitude(), 55.75);
    Record::Set(noAccuracy.longitude(), 37.6);
    service->location = noAccuracy;
    EXPECT_FALSE(checker.IsLocationInCity());   // no map
    auto* map = Add(new TestSupport::FakeCityMap);
    EXPECT_TRUE(checker.IsLocationInCity());
    EXPECT_FALSE(checker.IsLocationAccurate(3000));
    service->location = Fix(2999.9);
    EXPECT_TRUE(checker.IsLocationAccurate(3000));
    service->location = Fix(3000);
    EXPECT_FALSE(checker.IsLocationAccurate(3000));
    service->location = Fix(10, 30.3, 59.9);
    EXPECT_FALSE(checker.IsLocationInCity());
    map->loaded = false;
    service->location = Fix(10);
    EXPECT_FALSE(checker.IsLocationInCity());
}

TEST_F(CurrentLocation, ObjectsTakeNewIdsAndShareOneStableString)
{
    Location::ActiveCurrentLocationPoint first;
    Location::ActiveCurrentLocationPoint second;
    EXPECT_EQ(second.GetId(), first.GetId() + 1);
    EXPECT_EQ(first.GetStableString(), QStringLiteral("ActiveCurrentLocationPoint|"));
    EXPECT_EQ(first.GetStableString(), second.GetStableString());
    EXPECT_TRUE(first.IsCurrentLocation());
    EXPECT_EQ(first.GetCaption().toString(), QStringLiteral("My location"));
    EXPECT_EQ(first.GetType(), Location::IActiveCurrentLocationPoint::ObjectType());
}

TEST_F(CurrentLocation, ThePositionComesFromTheServiceAtEachQuestion)
{
    Location::ActiveCurrentLocationPoint object;
    EXPECT_FALSE(object.GetCurrentPosition(nullptr, nullptr, nullptr, nullptr));
    auto* frame = Add(new TestSupport::FakeFrame);
    EXPECT_FALSE(object.CanOpen());   // no location service
    auto* service = Add(new TestSupport::FakeLocationService);
    Add(new TestSupport::FakeCityMap);
    auto* geocoder = Add(new FakeGeocoder);

    service->location = Fix(40, 30.3, 59.9);   // outside the city
    System::MapPoint point;
    double accuracy = 0;
    bool fresh = false, inCity = true;
    EXPECT_TRUE(object.GetCurrentPosition(&point, &accuracy, &fresh, &inCity));
    EXPECT_DOUBLE_EQ(accuracy, 40);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(inCity);
    EXPECT_TRUE(object.GetGeocodedObject(&inCity));
    EXPECT_EQ(geocoder->args, std::make_pair(1, 5000));

    Record degraded = Fix(40);
    degraded.degraded = true;
    service->location = degraded;
    EXPECT_TRUE(object.GetCurrentPosition(&point, nullptr, &fresh, &inCity));
    EXPECT_FALSE(fresh);
    EXPECT_TRUE(inCity);
    EXPECT_EQ(point, (System::MapPoint{30000, 25000, 0}));
    ASSERT_TRUE(object.GetSpatialObject());
    EXPECT_TRUE(object.CanOpen());
    object.Open();
    ASSERT_EQ(frame->moves.size(), 1u);
    EXPECT_EQ(*frame->moves[0].centre, point);
    EXPECT_FALSE(frame->moves[0].scale);
}

TEST_F(CurrentLocation, TheLocationServiceMakesMyLocationObjects)
{
    auto* service = Add(new Location::LocationService);
    const auto type = Location::ActiveCurrentLocationPoint::object_type_;
    EXPECT_EQ(service->GetTypes().count(type), 1u);
    EXPECT_TRUE(service->CreateObject(type, 0));
    EXPECT_FALSE(service->CreateObject(type + 1, 0));
    const auto made = service->CreateFromStableString(QStringLiteral("anything"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsCurrentLocation());
    EXPECT_EQ(service->ListObjects(type).size(), 1);
    EXPECT_TRUE(System::ActiveObjectFactory<System::IActiveObjectFactory>::ResolveFirstByCategory(type, {}));
}

} // namespace
