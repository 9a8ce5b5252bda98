// The follow driver: its mode cycle, the location search, moving the map by mode and what it
// tells the user; over fake map components, a fake location service and a real settings store.
#include "location/position/FollowModeDriver.h"
#include "location/position/Magic.h"
#include "location/position/PositioningMethodNotification.h"
#include "system/registry/Resolve.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tests/location/position/FakeDeviceManager.h"
#include "tests/location/position/FakeSources.h"

#include <gmock/gmock.h>

namespace {

using Driver = Location::FollowModeDriver;
using Record = qzLocation::Data::Location;
using testing::ElementsAre;

Record Fix(double accuracy, double longitude = 37.6, double latitude = 55.75)
{
    Record fix(longitude, latitude, accuracy);
    fix.method = Record::MethodSatellite;
    return fix;
}

Record Heading(double azimuth, double speed)
{
    Record fix = Fix(10);
    Record::Set(fix.speed(), speed);
    fix.hasEffectiveAzimuth = true;
    fix.effectiveAzimuth = {1, azimuth};
    return fix;
}

class ModeLog : public Location::IFollowDriverListener
{
public:
    void OnFollowModeChanged(Location::IFollowDriver::FollowMode mode) override { modes.push_back(mode); }
    void OnMapAzimuthChanged(float azimuth) override { azimuths.push_back(azimuth); }
    std::vector<int> modes;
    std::vector<float> azimuths;
};

class FollowMode : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        service_ = Add(new TestSupport::FakeLocationService);
        map_ = Add(new TestSupport::FakeCityMap);
        frame_ = Add(new TestSupport::FakeFrame);
        console_ = Add(new TestSupport::FakeConsole);
        Add(new TestSupport::FakeTransformation);
    }

    Driver& Follow()
    {
        if (!driver_) {
            driver_ = Add(new Driver);
            Resolve<Location::IFollowDriver>();
            driver_->AddListener(&log_);
        }
        return *driver_;
    }

    void SetSetting(const char* key, const QVariant& value)
    {
        Core::GetSettingEntry(QStringLiteral("FollowDriver"), 0)->SetValue(QString::fromLatin1(key), value);
    }

    TestSupport::FakeLocationService* service_ = nullptr;
    TestSupport::FakeCityMap* map_ = nullptr;
    TestSupport::FakeFrame* frame_ = nullptr;
    TestSupport::FakeConsole* console_ = nullptr;
    Driver* driver_ = nullptr;
    ModeLog log_;
};

TEST_F(FollowMode, TogglingCyclesBetweenPlainAndDirectionFollowing)
{
    service_->location = Fix(20);
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 2);
    EXPECT_THAT(console_->Texts(), ElementsAre("Following your location."));
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 3);
    EXPECT_TRUE(Follow().IsAutoScaling());
    int norths = 0;
    QObject::connect(&Follow(), &Driver::SignalBeforeRestoringZeroAzimuth, [&] { ++norths; });
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 2);
    EXPECT_EQ(norths, 1);   // leaving direction following turns the map north up
    EXPECT_THAT(log_.modes, ElementsAre(2, 3, 2));
    // Without automatic scaling: 2 -> 4 -> 2.
    SetSetting("AutoscalingOn", false);
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 4);
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 2);
}

TEST_F(FollowMode, TheStoredLastModeIsUsedOnlyWhenItIsAFollowingMode)
{
    struct Case { QVariant stored; int first; };
    const Case cases[] = {{4, 4}, {3, 3}, {0, 2}, {1, 2}, {5, 2}, {QStringLiteral("text"), 2}};
    service_->location = Fix(20);
    for (const Case& c : cases) {
        SetSetting("LastMode", c.stored);
        Driver driver;
        driver.Initialize();
        driver.ToggleFollowMode();
        EXPECT_EQ(driver.GetFollowMode(), c.first) << c.stored.toString().toStdString();
    }
}

TEST_F(FollowMode, WithoutAnAccurateFixFollowingSearchesFirst)
{
    service_->location = Fix(3000.1);
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 1);
    EXPECT_TRUE(Follow().SearchTimer().isActive());
    EXPECT_EQ(Follow().SearchTimer().interval(), 30000);
    EXPECT_THAT(console_->Texts(), ElementsAre("Trying to find your location with better accuracy..."));
    EXPECT_EQ(console_->shown.first().second, -1);   // kept until the search ends

    // The time-out keeps searching and says so.
    Follow().OnLocationDeterminationTimeout();
    EXPECT_EQ(Follow().GetFollowMode(), 1);
    EXPECT_THAT(console_->Texts(),
                ElementsAre("Could not find your location. Please wait while GPS searches for satellites."));

    // A fix of exactly 3000 m is accurate: following starts in the asked mode.
    service_->Announce(Fix(3000));
    EXPECT_EQ(Follow().GetFollowMode(), 2);
    EXPECT_FALSE(Follow().SearchTimer().isActive());
    ASSERT_FALSE(frame_->moves.empty());
    EXPECT_EQ(*frame_->moves.back().centre, (System::MapPoint{30000, 25000, 0}));
}

TEST_F(FollowMode, DirectionFollowingWithScalingShowsTheRoadAheadAtTheSpeedInMetresPerSecond)
{
    service_->location = Fix(20);
    Follow().SetFollowMode(Location::IFollowDriver::FollowModeLocationAndDirection);
    frame_->shownPoints.clear();
    service_->Announce(Heading(0, 10));   // 10 m/s: 400 m ahead, 70 m behind
    ASSERT_EQ(frame_->shownPoints.size(), 1u);
    const auto& points = frame_->shownPoints[0].first;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].y - points[1].y, 40000);
    EXPECT_EQ(points[1].y - points[2].y, 7000);
    EXPECT_FLOAT_EQ(*frame_->shownPoints[0].second, 0.0f);
    // Slower than 8 m/s: the 8 m/s stretch.
    service_->Announce(Heading(0, 3));
    EXPECT_EQ(frame_->shownPoints.back().first[0].y - frame_->shownPoints.back().first[1].y, 32000);
    // Heading east turns the map by minus a quarter turn.
    service_->Announce(Heading(90, 10));
    EXPECT_NEAR(*frame_->shownPoints.back().second, -1.5707964f, 1e-6);
}

TEST_F(FollowMode, DirectionFollowingWithoutScalingKeepsTheScaleAndPutsThePositionLow)
{
    service_->location = Fix(20);
    SetSetting("AutoscalingOn", false);
    Follow().ToggleFollowMode();
    Follow().ToggleFollowMode();
    ASSERT_EQ(Follow().GetFollowMode(), 4);
    service_->Announce(Heading(0, 10));
    const auto& move = frame_->moves.back();
    EXPECT_FALSE(move.scale);
    ASSERT_TRUE(move.anchor);
    EXPECT_FLOAT_EQ(move.anchor->second, 40.0f / 47.0f);
    EXPECT_TRUE(frame_->pivot);
}

TEST_F(FollowMode, UserActionsAndLostDataChangeTheMode)
{
    service_->location = Fix(20);
    Follow().SetFollowMode(Location::IFollowDriver::FollowModeLocation);
    Follow().OnMapScaleChanged({}, true);
    EXPECT_EQ(Follow().GetFollowMode(), 2);
    Follow().SetFollowMode(Location::IFollowDriver::FollowModeLocationAndDirection);
    Follow().OnMapScaleChanged({}, false);
    EXPECT_EQ(Follow().GetFollowMode(), 3);
    Follow().OnMapScaleChanged({}, true);
    EXPECT_EQ(Follow().GetFollowMode(), 4);
    emit service_->SignalLocationDataStateChanged(false);
    EXPECT_EQ(Follow().GetFollowMode(), 1);
    frame_->position.angle = 0.5f;
    Follow().OnMapMovedByUser({});
    EXPECT_EQ(Follow().GetFollowMode(), 0);
    EXPECT_THAT(log_.azimuths, ElementsAre(0.5f));
}

TEST_F(FollowMode, APositionOutsideTheCityStopsFollowingWithOneMessage)
{
    service_->location = Fix(20, 30.3, 59.9);
    Follow().ToggleFollowMode();
    EXPECT_EQ(Follow().GetFollowMode(), 0);
    EXPECT_THAT(console_->history, ElementsAre("You are outside of the city"));
    EXPECT_TRUE(frame_->moves.empty());
}

TEST_F(FollowMode, TheLastModeIsSavedWhenTheMapIsHidden)
{
    service_->location = Fix(20);
    Follow().ToggleFollowMode();
    Follow().ToggleFollowMode();
    Follow().OnMapHidden(true);
    EXPECT_EQ(Follow().GetFollowMode(), 0);
    EXPECT_EQ(Core::GetSettingEntry(QStringLiteral("FollowDriver"), 0)->GetInt(QStringLiteral("LastMode")), 3);
    EXPECT_THAT(console_->Texts(), ElementsAre("Not following your location."));
}

TEST_F(FollowMode, AnUncalibratedCompassIsReportedOnceUntilCalibrated)
{
    Follow().OnUserAzimuthChanged({10, 0});
    Follow().OnUserAzimuthChanged({12, 0});
    EXPECT_EQ(console_->history.size(), 1);
    Follow().OnUserAzimuthChanged({12, 1});
    Follow().OnUserAzimuthChanged({12, 0});
    EXPECT_EQ(console_->history.size(), 2);
}

TEST_F(FollowMode, ModesOutsideTheTableHaveNoDescription)
{
    EXPECT_TRUE(Driver::FollowModeDescription(7).isEmpty());
    EXPECT_EQ(Driver::FollowModeDescription(1).toString(), QStringLiteral("Determining your location..."));
}

TEST_F(FollowMode, TheDriverKeepsTheScreenLitWhileFollowingOnTheShownMap)
{
    auto* manager = Add(new TestSupport::FakeDeviceManager);
    service_->location = Fix(20);
    Follow();
    const auto consumers = ResolveList<Mobility::IDeviceBacklightConsumer>();
    ASSERT_EQ(consumers.size(), 1u);
    Mobility::IDeviceBacklightConsumer* consumer = consumers.front().get();
    EXPECT_EQ(consumer, static_cast<Mobility::IDeviceBacklightConsumer*>(&Follow()));
    EXPECT_FALSE(consumer->IsBacklightRequired());

    // Every mode change has the consumers asked again.
    Follow().ToggleFollowMode();
    EXPECT_EQ(manager->backlightUpdates, 1);
    EXPECT_TRUE(consumer->IsBacklightRequired());
    frame_->mapShown = false;
    EXPECT_FALSE(consumer->IsBacklightRequired());
    frame_->mapShown = true;
    Follow().ToggleFollowMode();
    EXPECT_EQ(manager->backlightUpdates, 2);
    Follow().SetFollowMode(Location::IFollowDriver::FollowModeLocationAndDirection);   // no change
    EXPECT_EQ(manager->backlightUpdates, 2);
    Follow().OnMapMovedByUser({});
    EXPECT_EQ(manager->backlightUpdates, 3);
    EXPECT_FALSE(consumer->IsBacklightRequired());
}

TEST_F(FollowMode, StoppedSourcesSearchAgainOnlyWhileTheApplicationIsActive)
{
    struct Case { bool withManager; bool active; int mode; int backlightUpdates; };
    const Case cases[] = {
        {true, true, 1, 1},    // searching again: the mode change asks the consumers
        {true, false, 2, 1},   // in the background: the mode stays, the consumers are asked
        {false, false, 2, 0},  // no device manager: nothing changes
    };
    service_->location = Fix(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withManager << c.active);
        TestSupport::FakeDeviceManager* manager = nullptr;
        boost::shared_ptr<System::ComponentHolder> holder;
        if (c.withManager) {
            manager = new TestSupport::FakeDeviceManager;
            holder = System::MakeComponentHolder(manager);
        }
        Driver driver;
        driver.Initialize();
        driver.SetFollowMode(Location::IFollowDriver::FollowModeLocation);
        if (manager) {
            manager->backlightUpdates = 0;
            manager->SetApplicationActive(c.active);
        }
        driver.OnSignalServiceStateChanged(false);
        EXPECT_EQ(driver.GetFollowMode(), c.mode);
        if (manager)
            EXPECT_EQ(manager->backlightUpdates, c.backlightUpdates);
    }
}

TEST_F(FollowMode, GoingToTheBackgroundSavesTheLastModeThroughTheDeviceManager)
{
    auto* manager = Add(new TestSupport::FakeDeviceManager);
    service_->location = Fix(20);
    Follow().ToggleFollowMode();
    Follow().ToggleFollowMode();
    manager->SetApplicationActive(false);
    EXPECT_EQ(Core::GetSettingEntry(QStringLiteral("FollowDriver"), 0)->GetInt(QStringLiteral("LastMode")), 3);
    EXPECT_EQ(Follow().GetFollowMode(), 3);
    emit manager->SignalScreenStatus(false);   // connected, and without effect
    EXPECT_EQ(Follow().GetFollowMode(), 3);
}

TEST_F(FollowMode, MessagesGoToTheToasterWhenItCanShowThemOnTheActiveMapScreen)
{
    // What a mode description (3 s, hold 0) and the waiting message (10 s) become.
    struct Case
    {
        bool toaster; bool available; bool active; bool mapShown;
        std::vector<const char*> toasts; std::vector<const char*> console; int waitingSeconds;
    };
    const Case cases[] = {
        {true, true, true, true,
         {"Following your location.|false", "Searching for your location...|true"}, {}, 0},
        {true, true, false, true, {}, {}, 0},   // in the background: nothing is shown
        {true, true, true, false, {}, {}, 0},   // map screen not shown: nothing is shown
        {true, false, true, true, {}, {"Following your location.", "Searching for your location..."}, -1},
        {false, false, true, true, {}, {"Following your location.", "Searching for your location..."}, -1},
    };
    auto* manager = Add(new TestSupport::FakeDeviceManager);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toaster << c.available << c.active << c.mapShown);
        TestSupport::FakeToaster* toaster = nullptr;
        boost::shared_ptr<System::ComponentHolder> holder;
        if (c.toaster) {
            toaster = new TestSupport::FakeToaster(c.available);
            holder = System::MakeComponentHolder(toaster);
        }
        console_->history.clear();
        console_->shown.clear();
        manager->SetApplicationActive(c.active);
        frame_->mapShown = c.mapShown;
        Driver driver;
        driver.Initialize();
        service_->location = Fix(20);
        driver.SetFollowMode(Location::IFollowDriver::FollowModeLocation);
        service_->location = Record();
        driver.ShowWaitingNotification(false);
        QStringList toasts, console;
        for (const char* text : c.toasts)
            toasts << QString::fromLatin1(text);
        for (const char* text : c.console)
            console << QString::fromLatin1(text);
        EXPECT_EQ(toaster ? toaster->toasts : QStringList(), toasts);
        EXPECT_EQ(console_->history, console);
        if (c.waitingSeconds)
            EXPECT_EQ(console_->shown.last().second, c.waitingSeconds);
        else
            EXPECT_EQ(driver.NotificationId(), -1);
    }
}

TEST_F(FollowMode, NoPositioningNoticeWhileTheApplicationIsInTheBackground)
{
    auto* manager = Add(new TestSupport::FakeDeviceManager);
    Add(new Location::PositioningMethodNotification);
    Follow();
    manager->SetApplicationActive(false);
    service_->Announce(Fix(5000));
    EXPECT_TRUE(console_->history.isEmpty());
    manager->SetApplicationActive(true);
    service_->Announce(Fix(5000));
    ASSERT_EQ(console_->history.size(), 1);
    EXPECT_TRUE(console_->history[0].startsWith(QStringLiteral("Location found via satellite positioning system.")));
}

} // namespace
