// The GPS location service: aging of fixes, the check timer, starting, stopping and switching off.
#include "location/position/GpsLocationService.h"
#include "tests/location/position/PositionFixture.h"

#include <gmock/gmock.h>

namespace {

using Location::GpsLocationService;
using qzLocation::Data::Location;
using testing::ElementsAre;

constexpr double kMetresPer180Degrees = 20037392.10386106;

// A satellite fix recorded `age` seconds before `now`.
Location Fix(std::int64_t now, std::int64_t age, double accuracy)
{
    Location fix(37.6, 55.75, accuracy);
    fix.method = Location::MethodSatellite;
    fix.recordTime = qzLocation::Data::OleDateFromSeconds(now - age, true);
    Location::Set(fix.fixTime(), qzLocation::Data::OleDateFromSeconds(now - age, false));
    return fix;
}

Location Moving(std::int64_t now, std::int64_t age, double speed, double direction)
{
    Location fix = Fix(now, age, 10);
    Location::Set(fix.speed(), speed);
    Location::Set(fix.direction(), direction);
    return fix;
}

// A track collector that logs what the service asks of it.
class FakeCollector : public QObject, public ::Location::ITrackCollector
{
    Q_OBJECT
public:
    FakeCollector() { last = this; }
    ~FakeCollector() override { last = nullptr; }
    void Start() override { calls.push_back("start"); }
    void Stop() override { calls.push_back("stop"); }
    bool AddPoint(const Location&) override
    {
        calls.push_back("point");
        return true;
    }
    QObject* RunStateSource() override { return this; }

    static std::unique_ptr<::Location::ITrackCollector> Make() { return std::make_unique<FakeCollector>(); }
    static inline FakeCollector* last = nullptr;
    std::vector<std::string> calls;

signals:
    void SignalRunState(bool running);
};

class GpsService : public TestSupport::PositionPlatform
{
protected:
    Location Aged(Location fix)
    {
        GpsLocationService::DegradeLocation(fix);
        return fix;
    }
};

TEST_F(GpsService, AgingWidensTheAccuracyStepByStepAndDropsStaleFixes)
{
    struct Case { std::int64_t age; double accuracy; double expected; bool renewed; };
    const Case cases[] = {
        {2, 20, 20, false},  {6, 20, 20, false}, {7, 20, 70, true},   {10, 20, 70, true},
        {14, 20, 120, true}, {15, 20, 120, true}, {10, 180, 200, true},
    };
    for (const Case& c : cases) {
        const Location fix = Fix(now_, c.age, c.accuracy);
        const Location aged = Aged(fix);
        EXPECT_DOUBLE_EQ(aged.accuracy().value, c.expected) << c.age;
        EXPECT_EQ(aged.RecordTimeSeconds(), c.renewed ? now_ : now_ - c.age) << c.age;
        EXPECT_EQ(aged.degraded, c.renewed) << c.age;
    }
    EXPECT_FALSE(Aged(Fix(now_, 16, 20)).IsValid());
    // A record time in the future (clock set back) is stale at once.
    EXPECT_FALSE(Aged(Fix(now_, -5, 20)).IsValid());
}

TEST_F(GpsService, AgingMovesACompleteFixAlongItsCourseAtItsSpeedInMetresPerSecond)
{
    const Location fix = Moving(now_, 5, 36, 0);
    const Location aged = Aged(fix);
    // 5 s at 36 m/s is 180 m to the north.
    EXPECT_NEAR(aged.latitude().value - fix.latitude().value, 180 * 180 / kMetresPer180Degrees, 1e-9);
    EXPECT_DOUBLE_EQ(aged.longitude().value, fix.longitude().value);
    EXPECT_TRUE(aged.degraded);
    EXPECT_DOUBLE_EQ(aged.accuracy().value, 10);
    EXPECT_EQ(aged.RecordTimeSeconds(), now_ - 5);

    // Eastward, and a course without direction does not move.
    const Location east = Aged(Moving(now_, 5, 36, 90));
    EXPECT_NEAR(east.longitude().value - fix.longitude().value, 180 * 180 / kMetresPer180Degrees, 1e-9);
    const Location noCourse = Aged(Moving(now_, 8, 10, -1));
    EXPECT_DOUBLE_EQ(noCourse.latitude().value, fix.latitude().value);
    EXPECT_DOUBLE_EQ(noCourse.accuracy().value, 60);
}

TEST_F(GpsService, FastFixesAgeFasterAboveSixtyKilometresPerHour)
{
    // 25 m/s is 90 km/h: one step grows by 50 x 90 / 60 = 75 m.
    EXPECT_DOUBLE_EQ(Aged(Moving(now_, 7, 25, 0)).accuracy().value, 85);
    // 15 m/s is 54 km/h: a plain step.
    EXPECT_DOUBLE_EQ(Aged(Moving(now_, 7, 15, 0)).accuracy().value, 60);
}

TEST_F(GpsService, OtherMethodsAndInvalidFixesAreNotAged)
{
    Location manual = Fix(now_, 10, 20);
    manual.method = Location::MethodManual;
    EXPECT_DOUBLE_EQ(Aged(manual).accuracy().value, 20);
    Location noAccuracy = Fix(now_, 20, -1);
    EXPECT_TRUE(Aged(noAccuracy).latitude().present);
}

TEST_F(GpsService, StartingAndStoppingTellListenersOnce)
{
    TestSupport::ListenerLog log;
    GpsLocationService gps;
    gps.AddListener(&log);
    EXPECT_TRUE(gps.Start());
    EXPECT_TRUE(gps.Start());
    EXPECT_TRUE(gps.IsStarted());
    EXPECT_TRUE(Phone()->IsUpdating());
    log.events.clear();
    gps.Stop();
    EXPECT_THAT(log.events, ElementsAre("service false", "data false", "service false"));
    log.events.clear();
    gps.Stop();
    EXPECT_TRUE(log.events.empty());
    gps.RemoveListener(&log);
}

TEST_F(GpsService, AFirstValidFixStartsTheTimerWhichReportsTheFixLostOnceStale)
{
    TestSupport::ListenerLog log;
    GpsLocationService gps;
    gps.AddListener(&log);
    gps.Start();
    log.events.clear();
    Push(Position(55.75, 37.62, NAN));   // no accuracy: not valid, no timer
    EXPECT_FALSE(gps.CheckTimer().isActive());
    Push(Position(55.75, 37.62, 15));
    EXPECT_TRUE(gps.CheckTimer().isActive());
    EXPECT_EQ(gps.CheckTimer().interval(), 1000);
    // The first report, though not valid, brings position data.
    EXPECT_THAT(log.events, ElementsAre("data true", "location", "location"));

    log.events.clear();
    now_ += 10;
    gps.OnAccuracyFallingTimeout();
    EXPECT_THAT(log.events, ElementsAre("location"));
    EXPECT_DOUBLE_EQ(log.locations.back().accuracy().value, 65);

    log.events.clear();
    now_ += 6;
    gps.OnAccuracyFallingTimeout();
    EXPECT_FALSE(gps.CheckTimer().isActive());
    EXPECT_THAT(log.events, ElementsAre("data false"));
    EXPECT_FALSE(gps.GetLocation().IsValid());

    // Fixes that resume restart the timer; the satellite source's own data state never went
    // false, so no "data true" follows.
    log.events.clear();
    Push(Position(55.75, 37.62, 15));
    EXPECT_TRUE(gps.CheckTimer().isActive());
    EXPECT_THAT(log.events, ElementsAre("location"));
    gps.RemoveListener(&log);
}

TEST_F(GpsService, SwitchingOffStopsAndAnnouncesTheLocatorOff)
{
    TestSupport::ListenerLog log;
    GpsLocationService gps;
    gps.AddListener(&log);
    std::vector<bool> locator;
    QObject::connect(&gps, &GpsLocationService::SignalSatelliteLocatorStateChanged,
                     [&](bool on) { locator.push_back(on); });
    gps.Start();
    gps.SetEnabled(false);
    EXPECT_FALSE(gps.IsStarted());
    EXPECT_FALSE(Phone()->IsUpdating());
    EXPECT_THAT(locator, ElementsAre(false, false));
    EXPECT_FALSE(gps.Start());
    EXPECT_EQ(gps.GetLocatorState(), 0);
    EXPECT_FALSE(gps.GetLocation().latitude().present);
    gps.SetEnabled(true);
    EXPECT_FALSE(gps.IsStarted());
    EXPECT_EQ(gps.GetLocatorState(), 1);
    gps.RemoveListener(&log);
}

TEST_F(GpsService, RefreshRestartsAStoppedServiceUnlessItsFixIsASecondOld)
{
    GpsLocationService gps;
    gps.Start();
    Push(Position(55.75, 37.62, 15));
    gps.Stop();
    now_ += 1;
    gps.Refresh();
    EXPECT_FALSE(gps.IsStarted());
    now_ += 1;
    gps.Refresh();
    EXPECT_TRUE(gps.IsStarted());
    EXPECT_EQ(Phone()->StartCount(), 2);
    // A running service is not restarted at the platform.
    now_ += 1200;
    gps.Refresh();
    EXPECT_EQ(Phone()->StartCount(), 2);
}

TEST_F(GpsService, RegistersAsSatelliteLocatorWithFixedStates)
{
    GpsLocationService gps;
    EXPECT_EQ(gps.GetName(), "GPS");
    EXPECT_EQ(gps.GetSettingsMode(), 2);
    EXPECT_EQ(gps.GetSystemGpsState(), 2);
    EXPECT_EQ(gps.GetAuxiliaryState(), 0);
    EXPECT_FALSE(gps.OpenSystemSettings(2));
    EXPECT_TRUE(gps.GetSignalSources()->empty());
}

TEST_F(GpsService, TheInstalledTrackCollectorRunsWithTheServiceAndTakesEveryFix)
{
    ::Location::ITrackCollector::InstalledMaker() = &FakeCollector::Make;
    {
        GpsLocationService gps;
        ::Location::ITrackCollector::InstalledMaker() = nullptr;
        ASSERT_NE(FakeCollector::last, nullptr);
        std::vector<bool> states;
        QObject::connect(&gps, &GpsLocationService::SignalJamCollectorState, [&](bool on) { states.push_back(on); });
        emit FakeCollector::last->SignalRunState(true);
        EXPECT_THAT(states, ElementsAre(true));

        gps.Start();
        Push(Position(55.75, 37.62, NAN));
        Push(Position(55.75, 37.62, 15));
        gps.Refresh();   // the fix is fresh: nothing
        now_ += 5;
        gps.Refresh();   // restarts the collector only
        gps.Stop();
        EXPECT_THAT(FakeCollector::last->calls, ElementsAre("start", "point", "point", "start", "stop"));
        EXPECT_EQ(Phone()->StartCount(), 1);
    }
    EXPECT_EQ(FakeCollector::last, nullptr);
}

} // namespace

#include "GpsLocationServiceTest.moc"
