// The Location module's components: made in order, registered, none initialised.
#include "location/position/FollowModeDriver.h"
#include "location/position/GpsLocationService.h"
#include "location/position/LocationChecker.h"
#include "location/position/LocationModule.h"
#include "location/position/LocationService.h"
#include "location/position/PositioningMethodNotification.h"
#include "system/registry/Module.h"
#include "system/registry/Resolve.h"
#include "tests/location/position/PositionFixture.h"

#include <gmock/gmock.h>

namespace {

class TestModule : public System::Module
{
public:
    explicit TestModule(System::ModuleList& list) : Module("Location", list) {}
    void Init() override
    {
        Location::CreateLocationComponents([this](System::QZComponentBase* c) {
            AddComponent(c);
            names.push_back(c->GetName());
            ids.push_back(c->GetId());
        });
    }
    std::vector<std::string> names;
    std::vector<int> ids;
};

class LocationModule : public TestSupport::PositionPlatform
{
};

TEST_F(LocationModule, MakesItsComponentsInOrderAndTheServiceFindsTheGpsSource)
{
    System::ModuleList list;
    TestModule module(list);
    module.Init();
    EXPECT_EQ(module.Holders().size(), 7u);
    EXPECT_THAT(module.names,
                testing::ElementsAre("LocationService", "GpsLocationService", "FollowModeDriver",
                                     "LocationStateIndicator", "MapElementLocation2",
                                     "PositioningMethodNotification", "LocationChecker"));
    EXPECT_TRUE(std::is_sorted(module.ids.begin(), module.ids.end()));
    EXPECT_TRUE(Resolve<Location::ILocationChecker>());
    EXPECT_TRUE(Resolve<Location::IPositioningMethodNotification>());
    EXPECT_TRUE(Resolve<Location::IFollowDriver>());

    // The location service takes the GPS location service as its source, and the phone's fixes
    // reach its listeners.
    auto service = Resolve<Location::ILocationService>();
    ASSERT_TRUE(service);
    std::vector<qzLocation::Data::Location> seen;
    TestSupport::LocationSink sink(&seen);
    QObject::connect(dynamic_cast<QObject*>(service.get()), SIGNAL(SignalLocationChanged(qzLocation::Data::Location)),
                     &sink, SLOT(Take(qzLocation::Data::Location)));
    service->Start();
    EXPECT_TRUE(service->IsGpsEnabled());
    EXPECT_TRUE(service->IsSubserviceStarted("GPS"));
    Push(Position(55.75, 37.62, 12, 4, 30, now_));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0].latitude().value, 55.75);
    EXPECT_EQ(seen[0].effectiveAzimuth.source, 1);
    service->Stop();
    module.ReleaseComponents();
}

} // namespace
