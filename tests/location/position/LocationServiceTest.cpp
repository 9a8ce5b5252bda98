// The location service: choosing the current fix, failover, the stored last location, the
// switches of sources and the pause in the background, over fake sources and a real settings store.
#include "location/position/LocationService.h"
#include "location/position/LocationSettings.h"
#include "network/http/IHttpClient.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/location/position/FakeDeviceManager.h"
#include "tests/location/position/FakeSources.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <boost/make_shared.hpp>

namespace {

// An HTTP client whose connection permission the test switches.
class FakeHttpClient : public TestSupport::FakeComponent<Network::IHttpClient>
{
    Q_OBJECT
public:
    FakeHttpClient() : FakeComponent("HttpClient") {}
    Network::IHttpRequestPrivatePtr CreateRequest(const Network::HttpRequestInfo&,
                                                  const boost::shared_ptr<QIODevice>&) override
    {
        return {};
    }
    void Post(const Network::IHttpRequestPrivatePtr&, const Network::QByteArrayPtr&) override {}
    void Post(const Network::IHttpRequestPrivatePtr&, const boost::shared_ptr<QIODevice>&) override {}
    void Get(const Network::IHttpRequestPrivatePtr&) override {}
    void Head(const Network::IHttpRequestPrivatePtr&) override {}
    bool IsConnectionAllowed() override { return allowed; }
    void Restart() override {}
    void ForceConnect() override {}
    bool IsConnectionPermissionConfigurable() override { return false; }
    Network::ConnectionPermission GetConnectionPermission() override { return Network::ConnectionPermission(); }
    void SetConnectionPermission(Network::ConnectionPermission, bool) override {}
    void Allow(bool on)
    {
        allowed = on;
        emit SignalConnectionPermissionChanged();
    }
    bool allowed = false;

signals:
    void SignalConnectionPermissionChanged();
};

using qzLocation::Data::Location;
using TestSupport::FakeSource;
using testing::ElementsAre;

Location Fix(double longitude, double latitude, double accuracy, int method = Location::MethodSatellite)
{
    Location fix(longitude, latitude, accuracy);
    fix.method = method;
    return fix;
}

class LocationServiceTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        Add(new ::Location::LocationService);
    }

    void TearDown() override
    {
        service_ = nullptr;
        SettingsComponentHome::TearDown();
    }

    // The service, initialised on first use, with the signals it emits recorded.
    ::Location::LocationService& Service()
    {
        if (service_)
            return *service_;
        keep_ = Resolve<::Location::ILocationService>();
        service_ = dynamic_cast<::Location::LocationService*>(keep_.get());
        EXPECT_NE(service_, nullptr);
        QObject::connect(service_, &::Location::LocationService::SignalLocationChanged, [this](const Location& l) {
            emitted.push_back(l);
            events.push_back("location");
        });
        QObject::connect(service_, &::Location::LocationService::SignalLocationDataStateChanged,
                         [this](bool on) { events.push_back(on ? "data true" : "data false"); });
        QObject::connect(service_, &::Location::LocationService::SignalServiceStateChanged,
                         [this](bool on) { events.push_back(on ? "running true" : "running false"); });
        QObject::connect(service_, &::Location::LocationService::SignalLocationSignalSourcesChanged,
                         [this](qzLocation::Data::SignalSourcesSharedPtr) { events.push_back("sources"); });
        QObject::connect(service_, &::Location::LocationService::SignalSatelliteSourcesChanged,
                         [this](qzLocation::Data::SignalSourcesSharedPtr) { events.push_back("satellites"); });
        QObject::connect(service_, &::Location::LocationService::SignalStartServiceError,
                         [this](std::string name) { events.push_back("error " + name); });
        return *service_;
    }

    boost::shared_ptr<FakeSource> AddSource(const std::string& name, bool satellite = true, bool network = false)
    {
        auto source = boost::make_shared<FakeSource>(name, satellite, network);
        Service().AddServicePtr(source);
        return source;
    }

    std::vector<std::string> events;
    std::vector<Location> emitted;
    boost::shared_ptr<::Location::ILocationService> keep_;
    ::Location::LocationService* service_ = nullptr;
};

TEST_F(LocationServiceTest, FixesAreEmittedOnlyWhileASourceRuns)
{
    auto gps = AddSource("GPS");
    gps->Send(Fix(37.6, 55.75, 20));
    EXPECT_THAT(events, ElementsAre("sources"));
    EXPECT_TRUE(Service().GetLocation().IsValid());
    events.clear();
    Service().Start();
    gps->Send(Fix(37.61, 55.75, 20));
    EXPECT_THAT(events, ElementsAre("running true", "location"));
    EXPECT_DOUBLE_EQ(emitted.back().longitude().value, 37.61);
    EXPECT_TRUE(Service().IsRunning());
    // An invalid fix is dropped.
    gps->Send(Fix(37.62, 55.75, -1));
    EXPECT_EQ(emitted.size(), 1u);
}

TEST_F(LocationServiceTest, AnotherSourceDisplacesTheCurrentFixOnlyWithABetterAccuracyOrAManualOne)
{
    struct Case { double current; int currentMethod; double incoming; bool taken; };
    const Case cases[] = {
        {20, Location::MethodCell, 30, false},
        {50, Location::MethodCell, 30, true},
        {10, Location::MethodManual, 30, true},
        {30, Location::MethodCell, 30, false},
    };
    for (const Case& c : cases) {
        auto cell = AddSource("Cell" + std::to_string(c.current), true, false);
        auto gps = AddSource("GPS" + std::to_string(c.current));
        cell->Send(Fix(37.6, 55.75, c.current, c.currentMethod));
        gps->Send(Fix(37.7, 55.75, c.incoming));
        EXPECT_EQ(Service().GetLocation().longitude().value == 37.7, c.taken) << c.current;
        // Drop the current fix before the next case.
        (c.taken ? gps : cell)->TellDataState(false);
    }
}

TEST_F(LocationServiceTest, NetworkFixesOutsideTheOpenCityAreDropped)
{
    auto* map = Add(new TestSupport::FakeCityMap);
    auto network = AddSource("Cell", false, true);
    network->Send(Fix(30.3, 59.9, 500, Location::MethodCell));
    EXPECT_FALSE(Service().GetLocation().IsValid());
    network->Send(Fix(37.6, 55.75, 500, Location::MethodCell));
    EXPECT_TRUE(Service().GetLocation().IsValid());
    // A satellite fix is never checked; without a loaded city nothing is.
    auto gps = AddSource("GPS");
    gps->Send(Fix(30.3, 59.9, 20));
    EXPECT_DOUBLE_EQ(Service().GetLocation().longitude().value, 30.3);
    map->loaded = false;
    network->Send(Fix(10, 10, 5, Location::MethodWifi));
    EXPECT_DOUBLE_EQ(Service().GetLocation().longitude().value, 10);
}

TEST_F(LocationServiceTest, LosingTheActiveSourceFailsOverToAnotherRunningOne)
{
    auto gps = AddSource("GPS");
    auto wifi = AddSource("Wifi", false, false);
    Service().Start();
    wifi->location = Fix(37.5, 55.7, 80, Location::MethodWifi);
    wifi->location.recordTime = 40000;
    gps->Send(Fix(37.6, 55.75, 20));
    events.clear();
    gps->TellDataState(false);
    EXPECT_THAT(events, ElementsAre("data false", "data true", "location"));
    EXPECT_DOUBLE_EQ(emitted.back().longitude().value, 37.5);
    EXPECT_EQ(wifi->deactivations, 1);
    EXPECT_EQ(gps->deactivations, 0);
    EXPECT_EQ(wifi->activations, 0);
    // Data states of a source that is not the active one are ignored.
    events.clear();
    gps->TellDataState(false);
    EXPECT_TRUE(events.empty());
}

TEST_F(LocationServiceTest, LosingTheOnlySourceLeavesNoCurrentFixButKeepsTheLastOne)
{
    auto gps = AddSource("GPS");
    Service().Start();
    gps->Send(Fix(37.6, 55.75, 20));
    events.clear();
    gps->TellDataState(false);
    EXPECT_THAT(events, ElementsAre("data false"));
    EXPECT_FALSE(Service().GetLocation().IsValid());
    gps->location = Location();
    EXPECT_DOUBLE_EQ(Service().GetLastLocation().longitude().value, 37.6);
}

TEST_F(LocationServiceTest, TheLastLocationIsStoredAndRestoredInItsTextForm)
{
    Location fix = Fix(37.62, 55.75, 25);
    fix.recordTime = 4.5;
    EXPECT_EQ(::Location::LocationService::LocationText(fix), QStringLiteral("1;55.75;37.62;;;;;25;;4.5;0;0;"));
    Location precise = Fix(37.6, 55.755826, 25);
    EXPECT_TRUE(::Location::LocationService::LocationText(precise).startsWith(QStringLiteral("1;55.7558;")));

    struct Case { const char* text; bool valid; };
    const Case cases[] = {
        {"1;55.75;37.62;;;;;25;;4.5;0;0;", true},
        {"1;55.75;37.62;;;;;25;;4.5;0", false},          // eleven fields
        {"", false},
        {"x;abc;37.62;;;;;25;;4.5;0;0;", true},         // text that is no number reads as 0
        {"1;nan;37.62;;;;;25;;4.5;0;0;", false},         // not a finite latitude: none
    };
    for (const Case& c : cases)
        EXPECT_EQ(::Location::LocationService::ReadLocationText(QString::fromLatin1(c.text)).IsValid(), c.valid) << c.text;
    const Location read = ::Location::LocationService::ReadLocationText(QStringLiteral("7;1;2;3;4;5;6;7;8;9.5;1;3;extra"));
    EXPECT_EQ(read.method, 7);
    EXPECT_DOUBLE_EQ(read.verticalAccuracy().value, 8);
    EXPECT_DOUBLE_EQ(read.recordTime, 9.5);
    EXPECT_TRUE(read.degraded);
    EXPECT_EQ(read.satellites, 3);

    ::Location::SetLastLocationSetting(QStringLiteral("1;55.75;37.62;;;;;25;;4.5;0;0;"));
    EXPECT_DOUBLE_EQ(Service().GetLastLocation().latitude().value, 55.75);
    auto gps = AddSource("GPS");
    gps->Send(Fix(37.7, 55.8, 10));
    // The release writes the last fix back.
    service_->Deinitialize();
    EXPECT_EQ(::Location::GetLastLocationSetting(), QStringLiteral("1;55.8;37.7;;;;;10;;0;0;0;"));
}

TEST_F(LocationServiceTest, TheLastLocationPrefersALaterFixOfASource)
{
    Location stored = Fix(37.62, 55.75, 25);
    Location::Set(stored.fixTime(), 40000.0);
    ::Location::SetLastLocationSetting(::Location::LocationService::LocationText(stored));
    auto gps = AddSource("GPS");
    gps->location = Fix(37.7, 55.8, 10);
    Location::Set(gps->location.fixTime(), 40000.0);
    EXPECT_DOUBLE_EQ(Service().GetLastLocation().longitude().value, 37.62);
    Location::Set(gps->location.fixTime(), 40000.5);
    EXPECT_DOUBLE_EQ(Service().GetLastLocation().longitude().value, 37.7);
}

TEST_F(LocationServiceTest, SwitchingSourcesStoresTheChoiceAndActsOnlyWhileRunning)
{
    auto gps = AddSource("GPS");
    Service().SetSubserviceEnabled("GPS", false);
    EXPECT_FALSE(::Location::GetSourceEnabledSetting(QStringLiteral("GPS"), true));
    Service().SetSubserviceEnabled("GPS", true);
    EXPECT_EQ(gps->starts, 0);
    EXPECT_FALSE(Service().IsSubserviceEnabled("Nothing"));

    Service().Start();
    gps->Send(Fix(37.6, 55.75, 20));
    events.clear();
    Service().SetSubserviceEnabled("GPS", false);
    // Switching the active source off is a loss of its data.
    EXPECT_THAT(events, ElementsAre("data false"));
    EXPECT_FALSE(Service().IsRunning());
    // Nothing runs now: switching on only stores the choice.
    Service().SetSubserviceEnabled("GPS", true);
    EXPECT_FALSE(gps->started);
    EXPECT_TRUE(gps->enabled);
}

TEST_F(LocationServiceTest, ASourceThatDoesNotStartIsReported)
{
    auto gps = AddSource("GPS");
    auto network = AddSource("Cell", false, true);
    gps->failStart = true;
    Service().Start();
    EXPECT_THAT(events, ElementsAre("error GPS"));
    // Without an HTTP client the network is not allowed.
    EXPECT_FALSE(network->started);
    EXPECT_EQ(network->starts, 0);
}

TEST_F(LocationServiceTest, SourcesPauseSixtySecondsAfterTheAppLeftAndResumeOnReturn)
{
    auto gps = AddSource("GPS");
    Service().Start();
    Service().OnApplicationActivation(false);
    EXPECT_TRUE(Service().ActivityTimer().isActive());
    EXPECT_EQ(Service().ActivityTimer().interval(), 60000);
    // Back within the delay: nothing stopped; the refresh comes when the timer expires.
    Service().OnApplicationActivation(true);
    EXPECT_TRUE(Service().ActivityTimer().isActive());
    EXPECT_TRUE(gps->started);
    Service().OnApplicationActivityStatusChanged();
    EXPECT_EQ(gps->refreshes, 1);

    // Gone past the delay: stopped; back: started at once and refreshed.
    Service().OnScreenStatus(false);
    Service().OnApplicationActivityStatusChanged();
    EXPECT_FALSE(gps->started);
    EXPECT_TRUE(Service().IsSuspended());
    Service().OnScreenStatus(true);
    EXPECT_TRUE(gps->started);
    EXPECT_FALSE(Service().IsSuspended());
    EXPECT_EQ(gps->refreshes, 2);
}

TEST_F(LocationServiceTest, TheDeviceManagersScreenAndActivitySignalsReachTheService)
{
    auto* manager = Add(new TestSupport::FakeDeviceManager);
    auto gps = AddSource("GPS");
    Service().Start();
    emit manager->SignalScreenStatus(false);
    EXPECT_TRUE(Service().ActivityTimer().isActive());
    Service().OnApplicationActivityStatusChanged();   // the timer's end
    EXPECT_FALSE(gps->started);
    emit manager->SignalScreenStatus(true);
    EXPECT_TRUE(gps->started);
    emit manager->SignalActivate(false);
    EXPECT_TRUE(Service().ActivityTimer().isActive());
}

TEST_F(LocationServiceTest, SatelliteSourcesAreAnnouncedForTheGpsSourceEvenWhenNotActive)
{
    auto cell = AddSource("Cell", false, false);
    auto gps = AddSource("GPS");
    cell->Send(Fix(37.6, 55.75, 20, Location::MethodCell));
    events.clear();
    for (auto* source : {static_cast<qzLocation::ILocationServiceListener*>(service_)}) {
        source->LocationSignalSourcesChanged(gps->GetSignalSources(), gps.get());
        source->LocationSignalSourcesChanged(cell->GetSignalSources(), cell.get());
    }
    EXPECT_THAT(events, ElementsAre("satellites", "sources"));
}

TEST_F(LocationServiceTest, NetworkSourcesFollowTheConnectionPermission)
{
    auto* http = Add(new FakeHttpClient);
    auto network = AddSource("Cell", false, true);
    auto gps = AddSource("GPS");
    Service().Start();
    EXPECT_FALSE(network->started);
    EXPECT_TRUE(gps->started);
    http->Allow(true);
    QCoreApplication::processEvents();   // the permission arrives queued
    EXPECT_TRUE(network->started);
    http->Allow(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(network->started);
    EXPECT_TRUE(gps->started);
    // A stopped service ignores the permission.
    Service().Stop();
    http->Allow(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(network->started);
}

} // namespace

#include "LocationServiceTest.moc"
