// The location state indicator: icons of the indicator state, the state collected from the
// location service, and view updates spaced by 250 ms.
#include "location/position/LocationStateIndicator.h"
#include "location/position/ISatelliteLocatorInformation.h"
#include "system/registry/Resolve.h"
#include "tests/location/position/FakeSources.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace {

using Controller = Location::LocationStateIndicatorController;
using Record = qzLocation::Data::Location;
using State = Location::ILocationStateIndicatorController::State;

State Make(int method, int satellites, bool gps, bool degraded = false)
{
    State state;
    state.method = method;
    state.satellitesInUse = satellites;
    state.gpsActive = gps;
    state.serviceStarted = true;
    state.degraded = degraded;
    return state;
}

TEST(StateIndicatorIcons, MethodAndSatelliteIconsFollowTheState)
{
    struct Case { State state; const char* source; const char* satellite; };
    const Case cases[] = {
        {Make(2, 0, false), "location_cellnet", ""},
        {Make(1, 7, true), "", "location_signal_sat7"},
        {Make(1, 12, true), "", "location_signal_sat10p"},
        {Make(1, 10, true), "", "location_signal_sat10"},
        {Make(1, 3, true, true), "", "location_no_signal_sat3"},
        {Make(3, -2, true), "location_wifi", "location_no_signal_sat0"},
        {Make(7, 0, false), "", ""},
        {Make(9, 0, false), "location_cellnet", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Controller::SourceIcon(c.state.method), QLatin1String(c.source)) << c.state.method;
        EXPECT_EQ(Controller::SatelliteIcon(c.state), QLatin1String(c.satellite)) << c.state.satellitesInUse;
    }
    Controller controller;
    std::vector<Location::LocationStateIndicatorViewParams> shown;
    QObject::connect(&controller, &Controller::SignalUpdateView,
                     [&](Location::LocationStateIndicatorViewParams p) { shown.push_back(p); });
    controller.Update(Make(7, 0, false));
    State stopped = Make(1, 4, true);
    stopped.serviceStarted = false;
    controller.Update(stopped);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].visible);
    EXPECT_TRUE(shown[1].visible);
    EXPECT_FALSE(shown[1].gpsActive);
}

class FakeLocator : public TestSupport::FakeComponent<Location::ISatelliteLocatorInformation>
{
public:
    FakeLocator() : FakeComponent("GpsLocationService") {}
    int GetSettingsMode() override { return 2; }
    int GetSystemGpsState() override { return 2; }
    int GetLocatorState() override { return locator; }
    int GetAuxiliaryState() override { return 0; }
    bool OpenSystemSettings(int) override { return false; }
    int locator = 1;
};

class StateIndicator : public ::testing::Test
{
protected:
    StateIndicator()
    {
        for (System::QZComponentBase* c : std::initializer_list<System::QZComponentBase*>{service_, locator_, indicator_})
            holders_.push_back(System::MakeComponentHolder(c));
        QObject::connect(dynamic_cast<Controller*>(&indicator_->Controller()), &Controller::SignalUpdateView,
                         [this](Location::LocationStateIndicatorViewParams p) { shown.push_back(p); });
        QCoreApplication::processEvents();   // the indicator resolves itself, then updates once
    }
    TestSupport::FakeLocationService* service_ = new TestSupport::FakeLocationService;
    FakeLocator* locator_ = new FakeLocator;
    Location::LocationStateIndicator* indicator_ = new Location::LocationStateIndicator;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
    std::vector<Location::LocationStateIndicatorViewParams> shown;
};

TEST_F(StateIndicator, BurstsOfSignalsFoldIntoOneUpdatePer250Milliseconds)
{
    Record fix(37.6, 55.75, 20);
    fix.method = Record::MethodWifi;
    service_->Announce(fix);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].sourceIcon, QStringLiteral("location_wifi"));
    EXPECT_TRUE(indicator_->UpdateTimer().isActive());
    for (int i = 0; i < 5; ++i)
        service_->Announce(fix);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), 1u);
    indicator_->UpdateTimer().stop();
    indicator_->OnUpdateViews();   // the timer's end
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(StateIndicator, TheStateComesFromTheServiceAndTheLocator)
{
    Record unknown(37.6, 55.75, 20);
    service_->location = unknown;   // valid, method 0: taken as networks
    indicator_->CollectState();
    EXPECT_EQ(indicator_->GetState().method, 5);
    EXPECT_TRUE(indicator_->GetState().gpsActive);
    locator_->locator = 0;
    indicator_->CollectState();
    EXPECT_FALSE(indicator_->GetState().gpsActive);
    // Another subservice changes nothing; "GPS" switched off clears the count at once.
    indicator_->UpdateTimer().stop();
    indicator_->OnSignalSubserviceStateChanged(false, QStringLiteral("Cell"));
    QCoreApplication::processEvents();
    const std::size_t before = shown.size();
    indicator_->OnSignalSubserviceStateChanged(false, QStringLiteral("GPS"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), before + 1);
    EXPECT_EQ(indicator_->GetState().satellitesInUse, 0);
}

} // namespace
